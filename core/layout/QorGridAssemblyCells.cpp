// QorGridAssemblyCells.cpp - the cell and edge records: setters, component
// lookups, reference checks and their filing in both formats.
#include "QorGridAssemblyCells.h"

#include <algorithm>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyGeLineSeg2d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbGridAssembly.h"
#include "QorDbObject.h"
#include "QorDbProfileDef.h"
#include "QorGaCleanup.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGeometryFiling.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"

// Holds the cell and edge records of a grid assembly and files them in the binary (qdf) and DXF
// formats. A record reaches its assembly through the array that holds it, and tells it when an
// index path or an infill changes so that the assembly can refresh what it derived from them. The
// infill or edge component of a record comes from the assembly definition's assignments unless a
// flag puts the record's own override id in their place. In both formats the flag word is filed
// ahead of the record's other fields because it decides which later ones are present, so each
// reader must follow its writer's order exactly.
KYRX_DEFINE_MEMBERS(QorGridAssemblyCell, QorLayoutCell, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGridAssemblyCell; })
QOR_CLASS_INFO(QorGridAssemblyCell, QorLayoutCell, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGridAssemblyEdge, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGridAssemblyEdge; })
QOR_CLASS_INFO(QorGridAssemblyEdge, QorImpObj, gQorCoreModule, -1, -1);

namespace {
// Message numbers that qorCoreMessage turns into the record names on audit lines.
constexpr unsigned kCellAuditName = 13507, kEdgeAuditName = 13508;
constexpr int kOverrideEdgeBit = 7, kProfileOverrideBit = 12, kOverrideInfillBit = 3;

/// The assembly whose cell or edge array holds the record, when it is one.
QorImpGridAssembly* assemblyOf(const QorImpObj& record)
{
  // The direct parent is the array and the array's parent is the assembly. A record that is in no
  // array yields null, and callers then skip their notification.
  const QorImpObj* array = record.parentImp();
  return array ? QorImpGridAssembly::cast(array->parentImp()) : nullptr;
}

/// Prints an audit line for the owner and clears the reference through `clear` when fixing.
template <class Clear>
void reportBadReference(KyDbAuditInfo* info, const QorImpObj& record, unsigned name,
                        Kymo::ErrorStatus status, Clear clear)
{
  // The error is counted even when nothing is repaired. The write check comes before `clear`
  // because the callers' lambdas assign the fields directly and check nothing themselves.
  const KyDbObject* owner = record.ownerObject();
  qorPrintAuditError(info, owner, qorCoreMessage(name).c_str(), qorErrorStatusText(status).c_str(),
                     "", "");
  info->errorsFound(1);
  if (info->fixErrors() && record.assertWriteEnabled() == Kymo::eOk) {
    clear();
    record.setOwnerReferencesChanged();
    info->errorsFixed(1);
  }
}

/// Stores a new path; the holding assembly indexes its paths afresh.
Kymo::ErrorStatus setPath(const QorImpObj& record, QorGeNgPath& field, const QorGeNgPath& path)
{
  // An equal path returns before the write check, so setting the same path succeeds without write
  // access and does not make the assembly index again.
  if (path == field)
    return Kymo::eOk;
  if (auto es = record.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = path;
  if (QorImpGridAssembly* assembly = assemblyOf(record))
    assembly->pathsChanged();
  return Kymo::eOk;
}

/// An edge without a curve is filed as a zero line at the origin, so that
/// every record can be read back.
const KyGeCurve2d* curveToFile(const KyGeCurve2d* curve)
{
  // The returned pointer is only borrowed: it is either the caller's curve or this one shared
  // segment, so it must not be deleted or kept as an edge's own curve.
  static const KyGeLineSeg2d kNoCurve(KyGePoint2d(0, 0), KyGePoint2d(0, 0));
  return curve ? curve : &kNoCurve;
}

// Returns the value without the filer's status; the callers go on reading and look at
// filerStatus() once at the end. Starting from zero keeps the result defined when the filer stores
// nothing.
std::int16_t readInt16(KyDbQdfFiler* filer)
{
  std::int16_t value = 0;
  filer->readInt16(&value);
  return value;
}
} // namespace

// Cells ----------------------------------------------------------------------

QorGridAssemblyCell::QorGridAssemblyCell() : mRect(std::array<double, 4>{}) {}

QorGridAssemblyCell::~QorGridAssemblyCell() = default;

// `bit` is a position, not a mask: 3 gives 1 << 3 = 8. It must lie in 0 to 15, since the mask is
// cut to 16 bits and position 16 would become 0. Only the flag changes here; the outline bit has
// to agree with mOutline and mRect, which setOutlineProfile keeps in step.
Kymo::ErrorStatus QorGridAssemblyCell::setFlag(int bit, bool on)
{
  return qorSetGridFlag(*this, mFlags, static_cast<std::uint16_t>(1u << bit), on);
}

Kymo::ErrorStatus QorGridAssemblyCell::setIndexPath(const QorGeNgPath& path)
{
  return setPath(*this, mPath, path);
}

// Used by the setter and by the audit repair, so both ways of changing the infill object reach the
// assembly.
void QorGridAssemblyCell::infillChanged() const
{
  if (const QorImpGridAssembly* assembly = assemblyOf(*this))
    assembly->infillsChanged();
}

// A null id is accepted and clears the reference, which purgeReferences relies on. The new id is
// stored before the assembly is told, so anything it reads back from the cell is already current.
Kymo::ErrorStatus QorGridAssemblyCell::setInfillObjectId(KyDbObjectId id)
{
  if (id == mInfillObjectId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mInfillObjectId = id;
  infillChanged();
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

// Takes ownership of the profile. A cell has either an outline or a rectangle, and the outline bit
// tells which: a profile drops the rectangle, while null drops the outline and goes back to a
// rectangle.
Kymo::ErrorStatus QorGridAssemblyCell::setOutlineProfile(std::unique_ptr<QorGeProfile> profile)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOutline = std::move(profile);
  if (mOutline) {
    // The profile becomes a child of this cell, so it must be parented before anything walks up
    // from it.
    mOutline->setParentImp(this);
    mRect.reset();
    mFlags |= 1u << kOutlineBit;
    return Kymo::eOk;
  }
  mFlags &= ~(1u << kOutlineBit);
  // A rectangle that is already there keeps its values; a cell that had an outline starts again
  // with four zeros.
  if (!mRect)
    mRect.emplace();
  return Kymo::eOk;
}

// `index` runs from 0 to 3 and is not checked. A cell with an outline has no rectangle to change
// and answers eInvalidInput.
Kymo::ErrorStatus QorGridAssemblyCell::setRectAt(int index, double value)
{
  if (!mRect)
    return Kymo::eInvalidInput;
  return qorSetGridValue(*this, (*mRect)[index], value);
}

// With the override flag set, mOverrideInfillId 5 leads straight to infillById(5), whatever the
// assignment says. Without it, mAssignmentId finds the cell assignment and that supplies the
// infill id.
QorGeNestedGridInfillDef*
QorGridAssemblyCell::infillComponent(const QorGaComponentSet& set,
                                     const QorGeGridAssemblyDef& definition) const
{
  // Ids are stored signed but compared unsigned. An id of 40000 is held as -25536, and this cast
  // turns it back into 40000.
  std::uint16_t id = static_cast<std::uint16_t>(mOverrideInfillId);
  if (!hasInfillOverride()) {
    const QorGeNgCellAssignment* found =
        definition.findCellAssignment(static_cast<std::uint16_t>(mAssignmentId));
    // An assignment the definition does not know gives id 0, which is then looked up in the set
    // like any other.
    id = found ? found->infillId() : 0;
  }
  return set.infillById(id);
}

// The base class is copied before the type of `other` is checked, so an eInvalidInput from the
// cast can leave the base part already taken over.
Kymo::ErrorStatus QorGridAssemblyCell::copyFrom(const KyRxObject* other)
{
  if (auto es = QorLayoutCell::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGridAssemblyCell::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mFlags = source->mFlags;
  mPath = source->mPath;
  mAssignmentId = source->mAssignmentId;
  mOverrideInfillId = source->mOverrideInfillId;
  mInfillObjectId = source->mInfillObjectId;
  std::copy(std::begin(source->mExtents), std::end(source->mExtents), std::begin(mExtents));
  // The outline is cloned because each cell owns its profile; the rectangle and extents are plain
  // values.
  mOutline = qorGridCloneFor(*this, source->mOutline.get());
  mRect = source->mRect;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorGridAssemblyCell::getReferences(QorObjReferenceMap& map) const
{
  QorLayoutCell::getReferences(map);
  map.addDisplayReference(mInfillObjectId);
}

// Needs an owner that is an entity and answers eNoOwner otherwise, so callers that tolerate a cell
// without one must test for it first.
Kymo::ErrorStatus QorGridAssemblyCell::checkInfillObject(bool allowErased) const
{
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner)
    return Kymo::eNoOwner;
  return qorValidateEntityReference(owner, mInfillObjectId, KyDbEntity::desc(), true, allowErased);
}

// Does nothing without `fix`. The return value is 0 to carry on, or eRemoveSubObject for a cell
// that has no owner; `count` grows by one for a cleared reference.
int QorGridAssemblyCell::purgeReferences(int& count, void* fix)
{
  if (!fix)
    return 0;
  if (!ownerObject())
    return Kymo::eRemoveSubObject;
  if (checkInfillObject(false) != Kymo::eOk) {
    // Clearing through the setter also tells the assembly and marks the owner's references as
    // changed.
    setInfillObjectId(KyDbObjectId());
    ++count;
  }
  return 0;
}

// A cell whose owner is no entity passes, since its reference cannot be judged. A bad reference is
// returned as an error even after it has been repaired, and without `info` it is returned but
// neither reported nor repaired.
Kymo::ErrorStatus QorGridAssemblyCell::audit(KyDbAuditInfo* info)
{
  if (auto es = QorLayoutCell::audit(info); es != Kymo::eOk)
    return es;
  if (!KyDbEntity::cast(ownerObject()))
    return Kymo::eOk;
  const auto es = checkInfillObject(false);
  if (es != Kymo::eOk && info)
    reportBadReference(info, *this, kCellAuditName, es, [this] {
      // Assigned directly because reportBadReference has already checked write access and marks
      // the references as changed afterwards.
      mInfillObjectId = KyDbObjectId();
      infillChanged();
    });
  return es;
}

Kymo::ErrorStatus QorGridAssemblyCell::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorLayoutCell::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeUInt16(mFlags);
  filer->writeUInt16(static_cast<std::uint16_t>(mAssignmentId));
  // Outside a wblock clone the infill object is filed as a hard pointer. In a wblock clone a live
  // object goes out as a soft pointer and an erased one as a null id.
  if (filer->filerType() != KyDb::kWblockCloneFiler)
    filer->writeHardPointerId(mInfillObjectId);
  else if (mInfillObjectId.isErased())
    filer->writeHardPointerId(KyDbObjectId());
  else
    filer->writeSoftPointerId(mInfillObjectId);
  // Either the outline or four rectangle values follow, never both. The reader picks the branch
  // from the flags already read.
  if (hasOutlineProfile())
    qorQdfOutSubObject(filer, mOutline.get(), kQorGridVersion);
  else
    for (int i = 0; i < 4; ++i)
      filer->writeDouble(rectAt(i));
  for (const double extent : mExtents)
    filer->writeDouble(extent);
  if (hasInfillOverride())
    filer->writeUInt16(static_cast<std::uint16_t>(mOverrideInfillId));
  return qorQdfOutInt16s(filer, mPath);
}

Kymo::ErrorStatus QorGridAssemblyCell::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGridAssemblyCell::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorLayoutCell::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Both shapes are cleared first because the record may be read over earlier contents, and only
  // one of them is filled again below.
  mOutline.reset();
  mRect.reset();
  std::fill(std::begin(mExtents), std::end(mExtents), 0.0);
  // The flags must be in place before hasOutlineProfile() and hasInfillOverride() are asked, as
  // those answers decide what is read next.
  filer->readUInt16(&mFlags);
  mAssignmentId = readInt16(filer);
  if (filer->filerType() == KyDb::kWblockCloneFiler)
    filer->readSoftPointerId(&mInfillObjectId);
  else
    filer->readHardPointerId(&mInfillObjectId);
  if (hasOutlineProfile()) {
    qorQdfInSubObject(filer, this, mOutline, kQorGridVersion);
  } else {
    mRect.emplace();
    for (double& value : *mRect)
      filer->readDouble(&value);
  }
  for (double& extent : mExtents)
    filer->readDouble(&extent);
  // The override id is in the file only when its flag is set; otherwise it is zeroed so that no
  // earlier id survives.
  mOverrideInfillId = hasInfillOverride() ? readInt16(filer) : 0;
  qorQdfInInt16s(filer, mPath);
  // A record is refused when its flag promises an outline that did not arrive, or when an extent
  // or rectangle value is infinite or not a number.
  const bool damaged = (hasOutlineProfile() && !mOutline) || !qorGridAllFinite(mExtents) ||
                       (mRect && !qorGridAllFinite(*mRect));
  // An error the filer already carries is kept and returned below instead of being replaced by
  // eInvalidInput.
  if (damaged && filer->filerStatus() == Kymo::eOk)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  // The path was read straight into the field, bypassing setIndexPath, so the assembly has to be
  // told here.
  if (QorImpGridAssembly* assembly = assemblyOf(*this))
    assembly->pathsChanged();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGridAssemblyCell::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGridAssemblyCell",
                                   [&] { return QorLayoutCell::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The cast keeps all 16 bits: flags of 0x8000 are written as -32768, and the reader's cast to
  // unsigned restores 0x8000.
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  filer->writeInt16(71, mAssignmentId);
  // Group 280 announces whether a 340 follows, so the reader knows if it must ask for the id.
  filer->writeInt16(280, mInfillObjectId.isNull() ? 0 : 1);
  if (!mInfillObjectId.isNull())
    filer->writeObjectId(340, mInfillObjectId);
  // A rectangle takes groups 40 to 43 and the extents always take 44 to 47, so the two cannot be
  // confused.
  if (hasOutlineProfile())
    qorDxfOutSubObject(filer, mOutline.get());
  else
    for (int i = 0; i < 4; ++i)
      filer->writeDouble(40 + i, rectAt(i));
  for (int i = 0; i < 4; ++i)
    filer->writeDouble(44 + i, mExtents[i]);
  if (hasInfillOverride())
    filer->writeInt16(72, mOverrideInfillId);
  return qorGridDxfOutPath(filer, 90, 73, mPath);
}

Kymo::ErrorStatus QorGridAssemblyCell::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGridAssemblyCell", [&] { return QorLayoutCell::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Integers are read into wide variables and narrowed afterwards, so a field is assigned only
  // once its group has been read successfully.
  std::int64_t flags = 0, assignment = 0, hasObject = 0;
  if (auto es = qorGridDxfInInt(filer, 70, flags); es != Kymo::eOk)
    return es;
  mFlags = static_cast<std::uint16_t>(flags);
  if (auto es = qorGridDxfInInt(filer, 71, assignment); es != Kymo::eOk)
    return es;
  mAssignmentId = static_cast<std::int16_t>(assignment);
  if (auto es = qorGridDxfInInt(filer, 280, hasObject); es != Kymo::eOk)
    return es;
  // Cleared first, so a file that says there is no object leaves a null id and not the previous
  // one.
  mInfillObjectId = KyDbObjectId();
  if (hasObject != 0)
    if (auto es = qorGridDxfInId(filer, 340, mInfillObjectId); es != Kymo::eOk)
      return es;
  if (hasOutlineProfile()) {
    mRect.reset();
    if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mOutline); es != Kymo::eOk)
      return es;
    // The sub-object reader can succeed and still leave no profile. That is refused here because
    // the outline flag is set; the edge reader has no such check on its cleanups, as an end may
    // have none.
    if (!mOutline)
      return qorDxfFail(filer, Kymo::eMissingDxfField);
  } else {
    mOutline.reset();
    mRect.emplace();
    for (int i = 0; i < 4; ++i)
      if (auto es = qorGridDxfInDouble(filer, 40 + i, (*mRect)[i]); es != Kymo::eOk)
        return es;
  }
  for (int i = 0; i < 4; ++i)
    if (auto es = qorGridDxfInDouble(filer, 44 + i, mExtents[i]); es != Kymo::eOk)
      return es;
  std::int64_t overrideId = 0;
  if (hasInfillOverride())
    if (auto es = qorGridDxfInInt(filer, 72, overrideId); es != Kymo::eOk)
      return es;
  mOverrideInfillId = static_cast<std::int16_t>(overrideId);
  // The status is held back until the assembly has been told, because a failed read may already
  // have altered the path.
  const auto es = qorGridDxfInPath(filer, 90, 73, mPath);
  if (QorImpGridAssembly* assembly = assemblyOf(*this))
    assembly->pathsChanged();
  return es;
}

// Edges ----------------------------------------------------------------------

QorGridAssemblyEdge::QorGridAssemblyEdge() = default;

QorGridAssemblyEdge::~QorGridAssemblyEdge() = default;

Kymo::ErrorStatus QorGridAssemblyEdge::setFlag(int bit, bool on)
{
  return qorSetGridFlag(*this, mFlags, static_cast<std::uint16_t>(1u << bit), on);
}

Kymo::ErrorStatus QorGridAssemblyEdge::setIndexPath(const QorGeNgPath& path)
{
  return setPath(*this, mPath, path);
}

// Refuses null with eNullObjectId. The id is filed only while hasProfileOverride() holds, and
// storing an id here does not set that flag.
Kymo::ErrorStatus QorGridAssemblyEdge::setProfileDefId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  return qorSetGridValue(*this, mProfileDefId, id);
}

Kymo::ErrorStatus QorGridAssemblyEdge::setCurve(std::unique_ptr<KyGeCurve2d> curve)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mCurve.set(std::move(curve));
  return Kymo::eOk;
}

// `end` is 0 for the start and 1 for the end of the edge and is not checked. A null cleanup clears
// that end.
Kymo::ErrorStatus QorGridAssemblyEdge::setCleanup(int end, std::unique_ptr<QorGaCleanup> cleanup)
{
  // Handing back the cleanup this end already holds is refused. The argument must let go of it
  // first, or its destructor would delete the object that mCleanups still points to.
  if (cleanup && cleanup.get() == mCleanups[end].get()) {
    (void)cleanup.release(); // it is ours already
    return Kymo::eInvalidInput;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  keepCleanup(end, std::move(cleanup));
  return Kymo::eOk;
}

// Takes over a cleanup, preferably as a copy inside the edge's own storage for that end. If its
// class has no place there or the copy fails, the given object itself is kept. Write access is the
// caller's concern.
void QorGridAssemblyEdge::keepCleanup(int end, std::unique_ptr<QorGaCleanup> cleanup)
{
  mCleanups[end].reset(); // it may live in the room
  std::unique_ptr<QorImpObj> inRoom;
  // The original is destroyed only after the copy has succeeded, so a failure at either step loses
  // nothing.
  if (cleanup && makeCleanupInRoom(end, cleanup->isA(), inRoom) &&
      inRoom->copyFrom(cleanup.get()) == Kymo::eOk)
    cleanup.reset(static_cast<QorGaCleanup*>(inRoom.release()));
  mCleanups[end] = std::move(cleanup);
  if (mCleanups[end])
    mCleanups[end]->setParentImp(this);
}

// Builds an empty cleanup of class `cls` in the storage of one end. It returns false and leaves
// `holder` alone for a class other than the three below. The storage must be large enough and
// suitably aligned for each class listed, which matters when one is added.
bool QorGridAssemblyEdge::makeCleanupInRoom(int end, const KyRxClass* cls,
                                            std::unique_ptr<QorImpObj>& holder)
{
  void* room = mCleanupRooms[end].bytes;
  const auto makeIn = [&]<class Kind>(Kind*) {
    if (cls != Kind::desc())
      return false;
    // Without this the new object would be built over one still alive, and the assignment would
    // then destroy the old one in the same bytes.
    holder.reset(); // it may live in the room
    holder = QorImpObj::makeInPlace<Kind>(room);
    return true;
  };
  // The null pointers only carry the type to the lambda and are never dereferenced. The chain
  // stops at the first class that matches.
  return makeIn(static_cast<QorGaCleanupButt*>(nullptr)) ||
         makeIn(static_cast<QorGaCleanupMitreSingle*>(nullptr)) ||
         makeIn(static_cast<QorGaCleanupMitreDouble*>(nullptr));
}

Kymo::ErrorStatus QorGridAssemblyEdge::setStartCleanup(std::unique_ptr<QorGaCleanup> cleanup)
{
  return setCleanup(0, std::move(cleanup));
}

Kymo::ErrorStatus QorGridAssemblyEdge::setEndCleanup(std::unique_ptr<QorGaCleanup> cleanup)
{
  return setCleanup(1, std::move(cleanup));
}

// Works as for cells, but internal and boundary edges have separate assignments and separate
// components. isInternal() must therefore choose on both lookups: an override id of 4 means
// boundaryEdgeById(4) on a boundary edge and another component on an internal one.
QorGeNestedGridEdgeDef*
QorGridAssemblyEdge::edgeComponent(const QorGaComponentSet& set,
                                   const QorGeGridAssemblyDef& definition) const
{
  std::uint16_t id = static_cast<std::uint16_t>(mOverrideEdgeId);
  if (!hasEdgeOverride()) {
    const auto assignmentId = static_cast<std::uint16_t>(mAssignmentId);
    const QorGeNgEdgeAssignment* found = isInternal()
                                             ? definition.findInternalEdgeAssignment(assignmentId)
                                             : definition.findBoundaryEdgeAssignment(assignmentId);
    id = found ? found->edgeDefId() : 0;
  }
  return isInternal() ? set.internalEdgeById(id) : set.boundaryEdgeById(id);
}

// Tells whether a horizontal line at `value` meets the edge, limits included. Only straight
// segments are considered; an edge with another curve or none answers false.
bool QorGridAssemblyEdge::coversHeight(double value, const QorGaEdgeReach& reach) const
{
  const auto* line = dynamic_cast<const KyGeLineSeg2d*>(mCurve.get());
  if (!line)
    return false;
  const KyGePoint2d start = line->startPoint(), end = line->endPoint();
  // A segment that rises or falls covers the heights between its ends, and the reach plays no
  // part.
  if (start.y != end.y)
    return std::min(start.y, end.y) <= value && value <= std::max(start.y, end.y);
  // The reach is given relative to the edge's direction, so its sides swap when the edge runs
  // leftward. At height 10 with below 1 and above 2, a rightward edge covers 9 to 12 and a
  // leftward one 8 to 11. A zero-length edge counts as rightward.
  const bool leftward = end.x < start.x;
  const double below = leftward ? reach.above : reach.below;
  const double above = leftward ? reach.below : reach.above;
  return start.y - below <= value && value <= start.y + above;
}

Kymo::ErrorStatus QorGridAssemblyEdge::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGridAssemblyEdge::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mFlags = source->mFlags;
  mPath = source->mPath;
  mAssignmentId = source->mAssignmentId;
  mOverrideEdgeId = source->mOverrideEdgeId;
  mEdgeId = source->mEdgeId;
  mProfileDefId = source->mProfileDefId;
  mCurve = source->mCurve;
  // Each edge owns its cleanups, so they are cloned, and keepCleanup then moves them into this
  // edge's storage where it can.
  for (int end = 0; end < 2; ++end)
    keepCleanup(end, qorGridCloneFor(*this, source->mCleanups[end].get()));
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorGridAssemblyEdge::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  map.addDisplayReference(mProfileDefId);
}

// Any database object will do as owner here, whereas a cell's check asks for an entity.
Kymo::ErrorStatus QorGridAssemblyEdge::checkProfileDef() const
{
  const KyDbObject* owner = ownerObject();
  if (!owner)
    return Kymo::eNoOwner;
  return qorValidateObjectReference(owner, mProfileDefId, QorDbProfileDef::desc(), true, false);
}

int QorGridAssemblyEdge::purgeReferences(int& count, void* fix)
{
  if (!fix)
    return 0;
  if (!ownerObject())
    return Kymo::eRemoveSubObject;
  if (checkProfileDef() != Kymo::eOk) {
    // Assigned directly because setProfileDefId refuses a null id.
    mProfileDefId = KyDbObjectId();
    ++count;
  }
  return 0;
}

// An edge without an owner passes. As with cells, a bad reference is still returned as an error
// after its repair.
Kymo::ErrorStatus QorGridAssemblyEdge::audit(KyDbAuditInfo* info)
{
  if (auto es = QorImpObj::audit(info); es != Kymo::eOk)
    return es;
  if (!ownerObject())
    return Kymo::eOk;
  const auto es = checkProfileDef();
  if (es != Kymo::eOk && info)
    reportBadReference(info, *this, kEdgeAuditName, es, [this] { mProfileDefId = KyDbObjectId(); });
  return es;
}

Kymo::ErrorStatus QorGridAssemblyEdge::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeUInt16(mFlags);
  filer->writeUInt16(static_cast<std::uint16_t>(mAssignmentId));
  filer->writeUInt32(mEdgeId);
  qorQdfOutCurve2d(filer, curveToFile(mCurve.get()));
  qorQdfOutInt16s(filer, mPath);
  // Both ends are filed every time, start before end, so the reader can expect two without a
  // count.
  for (const auto& cleanup : mCleanups)
    qorQdfOutSubObject(filer, cleanup.get(), kQorGridVersion);
  // The two override ids form an optional tail, each present only under its own flag and in this
  // order.
  if (hasEdgeOverride())
    filer->writeUInt16(static_cast<std::uint16_t>(mOverrideEdgeId));
  if (hasProfileOverride())
    filer->writeHardPointerId(mProfileDefId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGridAssemblyEdge::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGridAssemblyEdge::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mFlags);
  mAssignmentId = readInt16(filer);
  filer->readUInt32(&mEdgeId);
  qorQdfInCurve2d(filer, mCurve);
  qorQdfInInt16s(filer, mPath);
  for (int end = 0; end < 2; ++end) {
    // Lets the sub-object reader build the cleanup directly in this end's storage, which saves the
    // extra copy that keepCleanup would make.
    const auto makeInRoom = [this, end](const KyRxClass* cls, std::unique_ptr<QorImpObj>& holder) {
      return makeCleanupInRoom(end, cls, holder);
    };
    const QorImpObjMaker inRoom = makeInRoom;
    qorQdfInSubObject(filer, this, mCleanups[end], kQorGridVersion, &inRoom);
  }
  mOverrideEdgeId = hasEdgeOverride() ? readInt16(filer) : 0;
  // Cleared before the optional read so that an edge without a profile override does not keep an
  // earlier id.
  mProfileDefId = KyDbObjectId();
  if (hasProfileOverride())
    filer->readHardPointerId(&mProfileDefId);
  if (QorImpGridAssembly* assembly = assemblyOf(*this))
    assembly->pathsChanged();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGridAssemblyEdge::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGridAssemblyEdge",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  filer->writeInt16(71, mAssignmentId);
  filer->writeInt32(90, static_cast<std::int32_t>(mEdgeId));
  qorDxfOutCurve2d(filer, curveToFile(mCurve.get()));
  // The path uses group 91 where cells use 90, because 90 already carries the edge id here.
  qorGridDxfOutPath(filer, 91, 73, mPath);
  for (const auto& cleanup : mCleanups)
    qorDxfOutSubObject(filer, cleanup.get());
  if (hasEdgeOverride())
    filer->writeInt16(72, mOverrideEdgeId);
  if (hasProfileOverride())
    filer->writeObjectId(340, mProfileDefId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGridAssemblyEdge::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGridAssemblyEdge", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  std::int64_t flags = 0, assignment = 0, edgeId = 0;
  if (auto es = qorGridDxfInInt(filer, 70, flags); es != Kymo::eOk)
    return es;
  mFlags = static_cast<std::uint16_t>(flags);
  if (auto es = qorGridDxfInInt(filer, 71, assignment); es != Kymo::eOk)
    return es;
  mAssignmentId = static_cast<std::int16_t>(assignment);
  if (auto es = qorGridDxfInInt(filer, 90, edgeId); es != Kymo::eOk)
    return es;
  mEdgeId = static_cast<std::uint32_t>(edgeId);
  KyDbDxfItem item;
  // The curve has no integer group to announce it, so one item is read ahead to see whether a
  // curve starts. An item that belongs to something else is pushed back before the read fails,
  // unless its code is -9999.
  if (filer->readItem(&item) != Kymo::eOk || !qorIsDxfCurve2dStart(item)) {
    if (item.code != -9999)
      filer->pushBackItem();
    return qorDxfFail(filer, Kymo::eMissingDxfField);
  }
  // A damaged curve is a group out of place like any other.
  if (qorDxfInCurve2d(filer, mCurve) != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eMissingDxfField);
  if (auto es = qorGridDxfInPath(filer, 91, 73, mPath); es != Kymo::eOk)
    return es;
  for (auto& cleanup : mCleanups)
    if (auto es = qorGridDxfInRequiredSubObject(filer, *this, cleanup); es != Kymo::eOk)
      return es;
  std::int64_t overrideId = 0;
  if (hasEdgeOverride())
    if (auto es = qorGridDxfInInt(filer, 72, overrideId); es != Kymo::eOk)
      return es;
  mOverrideEdgeId = static_cast<std::int16_t>(overrideId);
  mProfileDefId = KyDbObjectId();
  if (hasProfileOverride())
    if (auto es = qorGridDxfInId(filer, 340, mProfileDefId); es != Kymo::eOk)
      return es;
  // Reached only when every field has been read; an earlier failure returns without telling the
  // assembly.
  if (QorImpGridAssembly* assembly = assemblyOf(*this))
    assembly->pathsChanged();
  return Kymo::eOk;
}
