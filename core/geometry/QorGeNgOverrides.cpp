// QorGeNgOverrides.cpp - the override and merge records and their filing.
#include "QorGeNgOverrides.h"

#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbObject.h"
#include "QorDbProfileDef.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"

// Registers five grid records as runtime classes and gives each one copying and filing in a
// positional QDF form and a group-coded DXF form. Every filing method first runs a shared head
// helper for the QorImpObj level and the version, then handles its own fields. In QDF the order of
// the calls is the only key to a field, so the out and in methods of a class must change together.
// In DXF the group code is the key, and 70 and 71 carry different fields from class to class. The
// edge profile record also holds a database id, so it adds reference reporting, an audit and a
// purge.
KYRX_DEFINE_MEMBERS(QorGeNgCellOverride, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNgCellOverride; })
QOR_CLASS_INFO(QorGeNgCellOverride, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNgEdgeOverride, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNgEdgeOverride; })
QOR_CLASS_INFO(QorGeNgEdgeOverride, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNgEdgeProfileOverride, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNgEdgeProfileOverride; })
QOR_CLASS_INFO(QorGeNgEdgeProfileOverride, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNgDivisionOverride, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNgDivisionOverride; })
QOR_CLASS_INFO(QorGeNgDivisionOverride, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNgCellMergeData, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNgCellMergeData; })
QOR_CLASS_INFO(QorGeNgCellMergeData, QorImpObj, gQorCoreModule, -1, -1);

namespace {

// Number of the message that names the problem when audit() reports a bad profile id.
constexpr unsigned kProfileOverrideAuditName = 13506;
// The flag byte has the same group code in all five records, which lets takeFlags serve every
// dxfInFields here.
constexpr int kFlagsGroup = 280;

/// The base level of an override record, then its version.
Kymo::ErrorStatus qdfOutHead(const QorImpObj& record, KyDbQdfFiler* filer)
{
  // The call is qualified with QorImpObj:: to switch off virtual dispatch. A plain
  // record.qdfOutFields(filer) would land in the derived override, which calls this helper again,
  // and the recursion would never end.
  return qorGridQdfOutLevel(filer, [&] { return record.QorImpObj::qdfOutFields(filer); });
}

Kymo::ErrorStatus qdfInHead(QorImpObj& record, KyDbQdfFiler* filer, std::int16_t& version)
{
  // The version travels back through the reference. Callers store it with setVersion only after
  // this status has proved to be eOk.
  return qorGridQdfInLevel(
      filer, [&] { return record.QorImpObj::qdfInFields(filer); }, version);
}

Kymo::ErrorStatus dxfOutHead(const QorImpObj& record, KyDbDxfFiler* filer)
{
  // The level is named after the record's runtime class, not QorImpObj, so one helper serves all
  // five classes. dxfInHead takes the name the same way, and the two must agree for a record to be
  // read back.
  return qorGridDxfOutLevel(filer, record.isA()->name().c_str(),
                            [&] { return record.QorImpObj::dxfOutFields(filer); });
}

Kymo::ErrorStatus dxfInHead(QorImpObj& record, KyDbDxfFiler* filer)
{
  // Exists only because the call below needs somewhere to put the version; unlike qdfInHead, this
  // helper hands back just the status.
  std::int16_t version = 0;
  return qorGridDxfInLevel(
      filer, record.isA()->name().c_str(), [&] { return record.QorImpObj::dxfInFields(filer); },
      version);
}

// Returns true when the item was consumed. The readers chain such calls with ||, so the first
// taker ends the search, and false from the whole chain means that no field of the record has this
// group code.
bool takeUInt16(const KyDbDxfItem& item, int code, std::uint16_t& field)
{
  if (item.code != code)
    return false;
  // Undoes the cast to a signed 16-bit value made on writing. An id of 40000 goes out as -25536,
  // and the conversion back to unsigned adds 65536 and gives 40000 again.
  field = static_cast<std::uint16_t>(item.asInt());
  return true;
}

bool takeFlags(const KyDbDxfItem& item, std::uint8_t& flags)
{
  if (item.code != kFlagsGroup)
    return false;
  // Only the low eight bits of the item are kept, which covers all that dxfOutFields writes from
  // the byte.
  flags = static_cast<std::uint8_t>(item.asInt());
  return true;
}

// Shared by audit() and purgeReferences(), which differ in allowNull: the audit accepts a record
// without a profile, the fixing purge does not.
Kymo::ErrorStatus validateProfile(const KyDbObject* owner, KyDbObjectId id, bool allowNull)
{
  return qorValidateObjectReference(owner, id, QorDbProfileDef::desc(), allowNull, false);
}

} // namespace

// Cell overrides ----------------------------------------------------------

void QorGeNgCellOverride::setSideFlags(std::uint8_t flags)
{
  assertWriteEnabled();
  // Bits outside the mask come from the old byte, bits inside it from the argument. With mFlags
  // 0x05 and flags 0xFF the result is 0x01 | 0x3C = 0x3D: bit 0 survives, and stray bits of the
  // argument are dropped.
  mFlags = static_cast<std::uint8_t>((mFlags & ~kSideFlags) | (flags & kSideFlags));
}

Kymo::ErrorStatus QorGeNgCellOverride::copyFrom(const KyRxObject* other)
{
  // The base part goes first, and its failure leaves the fields of this class as they were.
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNgCellOverride::cast(other);
  // An object of another class ends here, after the base part has already been copied.
  if (!source)
    return Kymo::eInvalidInput;
  mPath = source->mPath;
  mInfillId = source->mInfillId;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNgCellOverride::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  // Path, infill id, flags: qdfInFields reads in just this order. Nothing in the stream marks a
  // field, so a swap on one side alone would shift every value after it.
  qorQdfOutInt16s(filer, mPath);
  filer->writeUInt16(mInfillId);
  return filer->writeUInt8(mFlags);
}

Kymo::ErrorStatus QorGeNgCellOverride::qdfInFields(KyDbQdfFiler* filer)
{
  // A named local, so it lives until the function returns, on the early return as well as at the
  // end.
  QorQdfInFieldsGuard guard(filer, this, QorGeNgCellOverride::desc());
  std::int16_t version = 0;
  if (auto es = qdfInHead(*this, filer, version); es != Kymo::eOk)
    return es;
  // Reached only with a good head, so a failed read keeps the record's former version.
  setVersion(version);
  qorQdfInInt16s(filer, mPath);
  filer->readUInt16(&mInfillId);
  filer->readUInt8(&mFlags);
  // The single reads above are not checked one by one; the filer's status after the last of them
  // is the result of the whole read.
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNgCellOverride::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  // Here 71 carries the path and 70 the infill id. QorGeNgEdgeProfileOverride puts its path under
  // 70, so codes can't be carried over from one class to another.
  qorGridDxfOutIndices(filer, 71, mPath);
  filer->writeInt16(70, static_cast<std::int16_t>(mInfillId));
  return filer->writeInt16(kFlagsGroup, mFlags);
}

Kymo::ErrorStatus QorGeNgCellOverride::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInHead(*this, filer); es != Kymo::eOk)
    return es;
  // Path indices arrive one group at a time, so the list has to start empty or indices from an
  // earlier state could remain in it.
  mPath.clear();
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // Each item is offered to the fields in turn. The codes 71, 70 and 280 are distinct, so the
    // order of the tests does not affect the result.
    return qorGridDxfTakeIndex(item, 71, mPath) || takeUInt16(item, 70, mInfillId) ||
           takeFlags(item, mFlags);
  });
}

// Edge overrides ----------------------------------------------------------

Kymo::ErrorStatus QorGeNgEdgeOverride::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNgEdgeOverride::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mPath = source->mPath;
  mEdgeId = source->mEdgeId;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNgEdgeOverride::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  // Same layout as the cell override, with the edge id in the place of the infill id.
  qorQdfOutInt16s(filer, mPath);
  filer->writeUInt16(mEdgeId);
  return filer->writeUInt8(mFlags);
}

Kymo::ErrorStatus QorGeNgEdgeOverride::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNgEdgeOverride::desc());
  std::int16_t version = 0;
  if (auto es = qdfInHead(*this, filer, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfInInt16s(filer, mPath);
  filer->readUInt16(&mEdgeId);
  filer->readUInt8(&mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNgEdgeOverride::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  qorGridDxfOutIndices(filer, 71, mPath);
  // Ids above 32767 turn negative here and are restored by takeUInt16.
  filer->writeInt16(70, static_cast<std::int16_t>(mEdgeId));
  return filer->writeInt16(kFlagsGroup, mFlags);
}

Kymo::ErrorStatus QorGeNgEdgeOverride::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInHead(*this, filer); es != Kymo::eOk)
    return es;
  // Emptied only after the head has been read, so a record whose head fails keeps its old path.
  mPath.clear();
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorGridDxfTakeIndex(item, 71, mPath) || takeUInt16(item, 70, mEdgeId) ||
           takeFlags(item, mFlags);
  });
}

// Edge profile overrides --------------------------------------------------

Kymo::ErrorStatus QorGeNgEdgeProfileOverride::setProfileDefId(KyDbObjectId id)
{
  // Only this setter refuses null. The id can still become null through audit(), copyFrom() or a
  // DXF record without group 340, so readers of the id must expect it.
  if (id.isNull())
    return Kymo::eNullObjectId;
  return qorSetGridValue(*this, mProfileDefId, id);
}

void QorGeNgEdgeProfileOverride::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  // The id is passed on without a null test, and as a display reference.
  map.addDisplayReference(mProfileDefId);
}

Kymo::ErrorStatus QorGeNgEdgeProfileOverride::audit(KyDbAuditInfo* info)
{
  if (auto es = QorImpObj::audit(info); es != Kymo::eOk)
    return es;
  // The profile is checked in relation to the owning database object. A record that has no owner
  // yet can't be checked and passes.
  const KyDbObject* owner = ownerObject();
  if (!owner)
    return Kymo::eOk;
  const auto es = validateProfile(owner, mProfileDefId, true);
  // Without an audit info there is nowhere to report and no permission to fix, so the caller just
  // gets the status and the record stays unchanged.
  if (es == Kymo::eOk || !info)
    return es;
  qorPrintAuditError(info, owner, qorCoreMessage(kProfileOverrideAuditName).c_str(),
                     qorErrorStatusText(es).c_str(), "", "");
  info->errorsFound(1);
  // The id is cleared only if fixing was asked for and the record can be written; otherwise the
  // error is counted as found but not as fixed.
  if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
    // A null id passes the next audit, since allowNull is true there. The record itself stays
    // until purgeReferences() asks for its removal.
    mProfileDefId = KyDbObjectId();
    setOwnerReferencesChanged();
    info->errorsFixed(1);
  }
  // Still the original error, even when the id has just been cleared; errorsFixed is what tells a
  // caller about the repair.
  return es;
}

int QorGeNgEdgeProfileOverride::purgeReferences(int& count, void* fix)
{
  // Any nonzero answer of the base class wins, and the profile is then not looked at.
  if (const int answer = QorImpObj::purgeReferences(count, fix); answer != 0)
    return answer;
  // Without fix only a null id asks for removal; an id that is set but no longer valid is left for
  // the audit or a fixing purge.
  if (!fix)
    return mProfileDefId.isNull() ? Kymo::eRemoveSubObject : 0;
  const KyDbObject* owner = ownerObject();
  // The owner test must come first, as validateProfile needs one. A record without an owner
  // therefore counts as not sound and is offered for removal.
  const bool sound = owner && validateProfile(owner, mProfileDefId, false) == Kymo::eOk;
  return sound ? 0 : Kymo::eRemoveSubObject;
}

Kymo::ErrorStatus QorGeNgEdgeProfileOverride::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNgEdgeProfileOverride::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mPath = source->mPath;
  mProfileDefId = source->mProfileDefId;
  mFlags = source->mFlags;
  // The copied id may differ from the old one, so the owner has to learn that its references
  // changed. The records without a database id have no such step.
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNgEdgeProfileOverride::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  qorQdfOutInt16s(filer, mPath);
  // Filed as a hard pointer id, not as a plain number, and must be read with readHardPointerId.
  filer->writeHardPointerId(mProfileDefId);
  return filer->writeUInt8(mFlags);
}

Kymo::ErrorStatus QorGeNgEdgeProfileOverride::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNgEdgeProfileOverride::desc());
  std::int16_t version = 0;
  if (auto es = qdfInHead(*this, filer, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfInInt16s(filer, mPath);
  filer->readHardPointerId(&mProfileDefId);
  filer->readUInt8(&mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNgEdgeProfileOverride::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  qorGridDxfOutIndices(filer, 70, mPath);
  // A null id leaves group 340 out altogether; dxfInFields restores null by resetting the id
  // before it reads.
  if (!mProfileDefId.isNull())
    filer->writeObjectId(340, mProfileDefId);
  return filer->writeInt16(kFlagsGroup, mFlags);
}

Kymo::ErrorStatus QorGeNgEdgeProfileOverride::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInHead(*this, filer); es != Kymo::eOk)
    return es;
  mPath.clear();
  // Needed because a missing group 340 stands for null: without the reset a record being reread
  // would keep its previous profile.
  mProfileDefId = KyDbObjectId();
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 340) {
      mProfileDefId = item.asObjectId();
      return true;
    }
    return qorGridDxfTakeIndex(item, 70, mPath) || takeFlags(item, mFlags);
  });
}

// Division overrides ------------------------------------------------------

Kymo::ErrorStatus QorGeNgDivisionOverride::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNgDivisionOverride::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mCellAssignmentId = source->mCellAssignmentId;
  mDivisionId = source->mDivisionId;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNgDivisionOverride::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  // Two 16-bit ids in a row look alike in the stream, so swapping them on one side would go
  // unnoticed and exchange their meaning.
  filer->writeUInt16(mCellAssignmentId);
  filer->writeUInt16(mDivisionId);
  return filer->writeUInt8(mFlags);
}

Kymo::ErrorStatus QorGeNgDivisionOverride::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNgDivisionOverride::desc());
  std::int16_t version = 0;
  if (auto es = qdfInHead(*this, filer, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mCellAssignmentId);
  filer->readUInt16(&mDivisionId);
  filer->readUInt8(&mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNgDivisionOverride::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(71, static_cast<std::int16_t>(mCellAssignmentId));
  filer->writeInt16(70, static_cast<std::int16_t>(mDivisionId));
  return filer->writeInt16(kFlagsGroup, mFlags);
}

Kymo::ErrorStatus QorGeNgDivisionOverride::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInHead(*this, filer); es != Kymo::eOk)
    return es;
  // No clearing is needed first: the fields are single values, each one overwritten by its group,
  // and dxfOutFields writes all three every time.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return takeUInt16(item, 71, mCellAssignmentId) || takeUInt16(item, 70, mDivisionId) ||
           takeFlags(item, mFlags);
  });
}

// Merged cells ------------------------------------------------------------

Kymo::ErrorStatus QorGeNgCellMergeData::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNgCellMergeData::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mFirst = source->mFirst;
  mSecond = source->mSecond;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNgCellMergeData::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  // Two paths follow each other directly, first then second, and must be read back in that order.
  qorQdfOutInt16s(filer, mFirst);
  qorQdfOutInt16s(filer, mSecond);
  return filer->writeUInt8(mFlags);
}

Kymo::ErrorStatus QorGeNgCellMergeData::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNgCellMergeData::desc());
  std::int16_t version = 0;
  if (auto es = qdfInHead(*this, filer, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfInInt16s(filer, mFirst);
  qorQdfInInt16s(filer, mSecond);
  filer->readUInt8(&mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNgCellMergeData::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutHead(*this, filer); es != Kymo::eOk)
    return es;
  // Both paths are lists of indices; only the code, 70 or 71, tells to which of them an index
  // belongs.
  qorGridDxfOutIndices(filer, 70, mFirst);
  qorGridDxfOutIndices(filer, 71, mSecond);
  return filer->writeInt16(kFlagsGroup, mFlags);
}

Kymo::ErrorStatus QorGeNgCellMergeData::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInHead(*this, filer); es != Kymo::eOk)
    return es;
  // Both lists are emptied before the loop, as either code may come first.
  mFirst.clear();
  mSecond.clear();
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorGridDxfTakeIndex(item, 70, mFirst) || qorGridDxfTakeIndex(item, 71, mSecond) ||
           takeFlags(item, mFlags);
  });
}
