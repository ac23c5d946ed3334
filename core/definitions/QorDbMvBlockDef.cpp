// QorDbMvBlockDef.cpp - multi-view block definitions: view definitions,
// display-representation parts, filing, audit and the drawing's standard one.
#include "QorDbMvBlockDef.h"

#include <algorithm>
#include <array>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbMvBlockRef.h"
#include "QorDesc.h"
#include "QorDispRepMgr.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

KYRX_DEFINE_MEMBERS(QorMvBlockViewDefinition, QorImpObj, QorMvBlockViewDefinition::kCurrentVersion,
                    []() -> KyRxObject* { return new QorMvBlockViewDefinition; })
QOR_CLASS_INFO(QorMvBlockViewDefinition, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorMvBlockDispRepDef, QorImpObj, QorMvBlockDispRepDef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorMvBlockDispRepDef; })
QOR_CLASS_INFO(QorMvBlockDispRepDef, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpMvBlockDef, QorImpDictRecord, QorImpMvBlockDef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMvBlockDef; })
QOR_CLASS_INFO(QorImpMvBlockDef, QorImpDictRecord, gQorCoreModule, -1, -1);
// The only class here registered with a DXF name. Its data object, the display-representation
// parts and their view definitions have no record of their own and are filed nested: definition
// data, then parts, then views.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbMvBlockDef, QorDbDictRecord, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbMvBlockDef; }, "QOR_MVBLOCK_DEF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMvBlockDef, QorDbDictRecord, gQorCoreModule, -1, 13359);
KYRX_DEFINE_MEMBERS(QorDictMvBlockDef, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictMvBlockDef; })
QOR_CLASS_INFO(QorDictMvBlockDef, QorDict, gQorCoreModule, -1, -1);

namespace {

constexpr const char* kDispRepDefsName = "QOR_MVBLOCK_DISPREP_DEFS";
constexpr const char* kViewDefsName = "QOR_DISP_REPBLOCK_DEFS";
// DXF group codes. 340 and 341 lie in the hard-pointer range and 90 in the 32-bit integer range,
// which fits the writeObjectId and writeInt32 calls that use them. Readers and writers share these
// constants, so changing one makes existing DXF files unreadable here.
constexpr int kMvBlockGroup = 341;
constexpr int kMvBlockFlagsGroup = 90;
constexpr int kDispRepGroup = 340;
/// What a member answers to be removed by its array.
constexpr int kRemoveMe = 192;
constexpr unsigned kBlockLabel = 13603;
constexpr unsigned kViewsLabel = 13611;
constexpr unsigned kDispRepLabel = 13605;
constexpr unsigned kNoViewText = 14011;

/// The flag bit of each view code; Left and Right sit below Front and Back.
constexpr std::array<std::uint32_t, 7> kViewBits = {0x01, 0x02, 0x10, 0x20, 0x04, 0x08, 0x40};

// Ties a view code to the text id of its name and to the wording used as fallback for that text.
struct ViewName {
  int view;
  unsigned text;
  const char* fallback;
};
// The row order is the order in which describe() lists the views. It is independent of the view
// codes, since each row carries its own code.
constexpr std::array<ViewName, 7> kViewNames = {{{kQorMvViewTop, 13610, "Top"},
                                                 {kQorMvViewBottom, 13604, "Bottom"},
                                                 {kQorMvViewLeft, 13608, "Left"},
                                                 {kQorMvViewRight, 13609, "Right"},
                                                 {kQorMvViewFront, 13607, "Front"},
                                                 {kQorMvViewBack, 13602, "Back"},
                                                 {kQorMvViewOther, 13601, "Other"}}};

// Common setup for the member arrays. The temporary array in QorImpMvBlockDef::qdfInFields goes
// through it too, so parts are read under the same name, tracking and parent as in the array that
// finally holds them.
void initArray(QorImpArray& array, const char* name, QorImpObj* parent)
{
  array.setName(name);
  array.setTracksMemberReferences(true);
  array.setParentImp(parent);
}

/// Checks an id the part must hold: reported and, when fixing, cleared.
void auditId(KyDbAuditInfo* info, const QorImpObj& part, KyDbObjectId& id, const KyRxClass* cls)
{
  // The id passed in is a member of the part itself, which is why a repair needs write access to
  // the part although it arrives as const. Without an info object nothing is reported or repaired.
  const KyDbObject* owner = part.ownerObject();
  const Kymo::ErrorStatus es = qorValidateObjectReference(owner, id, cls, false, false);
  if (es == Kymo::eOk || !info)
    return;
  std::string name;
  qorClassDisplayName(part.isA(), name);
  qorPrintAuditError(info, owner, name.c_str(), qorErrorStatusText(es).c_str(), "", "");
  // Counted as found even when no repair follows. A repair only nulls the id; removing the emptied
  // part is left to the purge that QorImpMvBlockDef::audit runs afterwards.
  info->errorsFound(1);
  if (info->fixErrors() && const_cast<QorImpObj&>(part).assertWriteEnabled() == Kymo::eOk) {
    id = KyDbObjectId();
    info->errorsFixed(1);
  }
}

/// Asks for removal of a part whose id is null, or (with an argument) not valid.
int purgeFor(const QorImpObj& part, KyDbObjectId id, const KyRxClass* cls, void* arg)
{
  // A null id asks for removal in both modes. The argument serves here only as a switch: when it
  // is set, an id that is not null but fails validation asks for removal as well.
  if (id.isNull())
    return kRemoveMe;
  if (arg && qorValidateObjectReference(part.ownerObject(), id, cls, false, false) != Kymo::eOk)
    return kRemoveMe;
  return 0;
}

/// Removes the members that name nothing; their count.
int purgeNulls(QorImpArray& array)
{
  int removed = 0;
  // The null argument selects the mild mode of purgeFor: members with a null id go, while members
  // whose id is set but broken stay for audit to report.
  array.purgeReferences(removed, nullptr);
  return removed;
}

} // namespace

// ---------------------------------------------------- view definition

Kymo::ErrorStatus QorMvBlockViewDefinition::copyFrom(const KyRxObject* other)
{
  const auto* source = QorMvBlockViewDefinition::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // A null block is taken over directly because setBlockId has to open the block it is given. If
  // setBlockId refuses a block, the copy ends before the flags are taken, with the base data
  // already copied.
  if (source->mBlockId.isNull())
    mBlockId = KyDbObjectId();
  else if (auto es = setBlockId(source->mBlockId); es != Kymo::eOk)
    return es;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockViewDefinition::setBlockId(KyDbObjectId id)
{
  if (id == mBlockId)
    return Kymo::eOk;
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
  if (!block)
    return block.status();
  // Blocks that are external references, or that came in through one, are refused, so a view
  // definition set through here names a block of the drawing itself. Both checks come before write
  // access is asked for, so a refused id changes nothing.
  if (block->isFromExternalReference() || block->isDependent())
    return Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Reached only when the id really changes and write access is granted, so neither a repeated nor
  // a refused id marks the owner's references as changed.
  setOwnerReferencesChanged();
  mBlockId = id;
  return Kymo::eOk;
}

bool QorMvBlockViewDefinition::isViewOn(int view) const
{
  // The range test must come first, as it guards the table lookup. A code outside 0 to 6 counts as
  // off. Code 2, for example, tests bit 0x10, not 0x04.
  return view >= 0 && view < int(kViewBits.size()) && (mFlags & kViewBits[view]);
}

Kymo::ErrorStatus QorMvBlockViewDefinition::setViewOn(int view, bool on)
{
  if (view < 0 || view >= int(kViewBits.size()))
    return Kymo::eInvalidInput;
  // A view already in the wanted state returns before write access is asked for, so repeating a
  // setting does not touch the object.
  if (isViewOn(view) == on)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Only the one view's bit changes. With flags 0x05, turning on code 2 (bit 0x10) gives 0x15, and
  // turning it off again gives 0x05.
  mFlags = on ? mFlags | kViewBits[view] : mFlags & ~kViewBits[view];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockViewDefinition::setAllViews(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // On adds the view bits and leaves the others alone. Off keeps nothing but the attribute-grips
  // bit, so the grips setting survives a change of all views in both directions.
  mFlags = on ? mFlags | kAllViews : mFlags & kNoAttributeGrips;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockViewDefinition::setNoAttributeGrips(bool off)
{
  // A word of a later release may carry higher bits without this one.
  if (off && noAttributeGrips())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // On leaves all other bits as they are, while off keeps the view bits alone and so drops unknown
  // higher bits too. For that reason only the on case may return early.
  mFlags = off ? mFlags | kNoAttributeGrips : mFlags & kAllViews;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockViewDefinition::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Version, block id, flags: qdfInFields reads exactly this order, so a new field belongs at the
  // end, together with a new version number.
  filer->writeInt16(kCurrentVersion);
  filer->writeHardPointerId(mBlockId);
  filer->writeUInt32(mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorMvBlockViewDefinition::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Block and flags are read into locals and stored only when the filer reports success, so a
  // broken read leaves the old values. The id is stored without the open and the checks of
  // setBlockId; audit validates it later.
  KyDbObjectId block;
  std::uint32_t flags = 0;
  filer->readHardPointerId(&block);
  filer->readUInt32(&flags);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mBlockId = block;
  mFlags = flags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockViewDefinition::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorMvBlockViewDefinition", kCurrentVersion);
  filer->writeObjectId(kMvBlockGroup, mBlockId);
  filer->writeInt32(kMvBlockFlagsGroup, static_cast<std::int32_t>(mFlags));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorMvBlockViewDefinition::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorMvBlockViewDefinition", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kMvBlockGroup) {
      // Unlike the binary read, this goes through setBlockId, which opens and checks the block. A
      // refused id leaves the member as it was; in a new view definition it stays null, and the
      // purge at the end of the part's dxfInFields takes the view out.
      setBlockId(item.asObjectId());
      return true;
    }
    if (item.code != kMvBlockFlagsGroup)
      return false;
    // The flags travel as a signed number, and the casts on both sides keep the bit pattern. A
    // word with its top bit set is written as a negative value and comes back unchanged, unknown
    // bits included.
    mFlags = static_cast<std::uint32_t>(item.asInt());
    return true;
  });
}

Kymo::ErrorStatus QorMvBlockViewDefinition::audit(KyDbAuditInfo* info)
{
  QorImpObj::audit(info);
  auditId(info, *this, mBlockId, KyDbBlockTableRecord::desc());
  return Kymo::eOk;
}

void QorMvBlockViewDefinition::getReferences(QorObjReferenceMap& map) const
{
  QorImpObj::getReferences(map);
  map.addDisplayReference(mBlockId);
}

int QorMvBlockViewDefinition::purgeReferences(int& count, void* arg)
{
  // An answer from the base class takes precedence; the block id is looked at only when the base
  // has no objection to keeping the view.
  if (const int base = QorImpObj::purgeReferences(count, arg); base != 0)
    return base;
  return purgeFor(*this, mBlockId, KyDbBlockTableRecord::desc(), arg);
}

void QorMvBlockViewDefinition::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  list.addSymbolName(qorCoreLabel(kBlockLabel, "Block"), mBlockId);
  std::string views;
  // Joins the names of the views that are on, with a comma before each but the first. Top and
  // Front give "Top, Front" in the fallback wording; with no view on, the text for none is shown.
  for (const ViewName& name : kViewNames)
    if (isViewOn(name.view))
      views += (views.empty() ? "" : ", ") + qorCoreLabel(name.text, name.fallback);
  list.addText(qorCoreLabel(kViewsLabel, "Views"),
               views.empty() ? qorCoreLabel(kNoViewText, "None") : views);
}

// ------------------------------------------- display-representation part

QorMvBlockDispRepDef::QorMvBlockDispRepDef()
{
  initArray(mViews, kViewDefsName, this);
}

// Null for an index out of range, and also for a member of another class. The const_cast lets a
// const part hand out a changeable view, so a caller must have the right to write before using a
// setter on it.
QorMvBlockViewDefinition* QorMvBlockDispRepDef::viewDefinitionAt(int index) const
{
  return index >= 0 && index < mViews.count()
             ? QorMvBlockViewDefinition::cast(const_cast<QorImpObj*>(mViews.at(index)))
             : nullptr;
}

Kymo::ErrorStatus
QorMvBlockDispRepDef::appendViewDefinition(std::unique_ptr<QorMvBlockViewDefinition> view)
{
  // The array takes ownership. Whether another view already shows the same block is not checked
  // here; findViewDefinition answers the first of such views.
  return mViews.append(std::move(view));
}

Kymo::ErrorStatus QorMvBlockDispRepDef::setDispRepId(KyDbObjectId id)
{
  // Null is refused, so this setter can't clear the id; audit does that on the member directly.
  // The id isn't opened or checked for its class here, which also falls to audit.
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == mDispRepId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDispRepId = id;
  return Kymo::eOk;
}

bool QorMvBlockDispRepDef::findViewDefinition(KyDbObjectId blockId, int& index) const
{
  // The caller's index is the loop counter, so a hit leaves it at the position found. Without a
  // hit it would end at the count, 2 for two views, and is therefore set to -1.
  for (index = 0; index < viewDefinitionCount(); ++index)
    if (viewDefinitionAt(index)->blockId() == blockId)
      return true;
  index = -1;
  return false;
}

void QorMvBlockDispRepDef::setNoAttributeGrips(bool off)
{
  // Reaches the views present at the time of the call; a view appended later brings its own
  // setting.
  for (int i = 0; i < viewDefinitionCount(); ++i)
    viewDefinitionAt(i)->setNoAttributeGrips(off);
}

Kymo::ErrorStatus QorMvBlockDispRepDef::copyFrom(const KyRxObject* other)
{
  const auto* source = QorMvBlockDispRepDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  if (!source->mDispRepId.isNull())
    setDispRepId(source->mDispRepId);
  return mViews.copyFrom(&source->mViews);
}

Kymo::ErrorStatus QorMvBlockDispRepDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeHardPointerId(mDispRepId);
  return mViews.qdfOutFields(filer);
}

Kymo::ErrorStatus QorMvBlockDispRepDef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  KyDbObjectId rep;
  filer->readHardPointerId(&rep);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // The array is read before the representation id is stored, so a failure in the array leaves the
  // old id in place.
  if (auto es = qorQdfInArrayWhole(filer, mViews); es != Kymo::eOk)
    return es;
  mDispRepId = rep;
  // Only a read from a drawing file drops views without a block. For the other filer types the
  // members stay exactly as read, so their number and positions match what was written.
  if (filer->filerType() == KyDb::kFileFiler)
    purgeNulls(mViews);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMvBlockDispRepDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorMvBlockDispRepDef", kCurrentVersion);
  filer->writeObjectId(kDispRepGroup, mDispRepId);
  return mViews.dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorMvBlockDispRepDef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorMvBlockDispRepDef", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The callback can only answer whether it used a group, so a failure inside the array leaves
  // through this variable. It takes precedence over the group reader's own status at the end.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kDispRepGroup) {
      setDispRepId(item.asObjectId());
      return true;
    }
    return qorDxfInArrayIfBracketed(filer, item, mViews, arrayStatus);
  });
  purgeNulls(mViews);
  return arrayStatus != Kymo::eOk ? qorDxfFail(filer, arrayStatus) : es;
}

Kymo::ErrorStatus QorMvBlockDispRepDef::audit(KyDbAuditInfo* info)
{
  QorImpObj::audit(info);
  auditId(info, *this, mDispRepId, QorDbDispRep::desc());
  // Nulling a broken representation id doesn't remove the part, which can't take itself out of the
  // array that owns it. The definition's audit does that once all parts are checked.
  return mViews.audit(info);
}

void QorMvBlockDispRepDef::getReferences(QorObjReferenceMap& map) const
{
  mViews.getReferences(map);
}

int QorMvBlockDispRepDef::purgeReferences(int& count, void* arg)
{
  if (const int base = QorImpObj::purgeReferences(count, arg); base != 0)
    return base;
  // The views are purged first, then the part is judged by its representation id alone. A part
  // that loses both of its two views but still names a representation therefore stays, with an
  // empty view list.
  mViews.purgeReferences(count, arg);
  return purgeFor(*this, mDispRepId, QorDbDispRep::desc(), arg);
}

void QorMvBlockDispRepDef::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  // A representation that can't be opened just leaves its line out; the views are listed all the
  // same. The guard ends with the if block, so the representation is closed again before the views
  // are described.
  if (KyDbOpenGuard<QorDbDispRep> rep(mDispRepId, KyDbOpenMode::eForRead); rep) {
    std::string name;
    qorClassDisplayName(rep->isA(), name);
    list.addText(qorCoreLabel(kDispRepLabel, "Display representation"), name);
  }
  mViews.describe(list);
}

// ------------------------------------------------------- definition data

QorImpMvBlockDef::QorImpMvBlockDef()
{
  initArray(mDispRepDefs, kDispRepDefsName, this);
}

QorMvBlockDispRepDef* QorImpMvBlockDef::dispRepDefAt(int index) const
{
  return index >= 0 && index < mDispRepDefs.count()
             ? QorMvBlockDispRepDef::cast(const_cast<QorImpObj*>(mDispRepDefs.at(index)))
             : nullptr;
}

Kymo::ErrorStatus QorImpMvBlockDef::appendDispRepDef(std::unique_ptr<QorMvBlockDispRepDef> part)
{
  return mDispRepDefs.append(std::move(part));
}

Kymo::ErrorStatus QorImpMvBlockDef::insertDispRepDefAt(int index,
                                                       std::unique_ptr<QorMvBlockDispRepDef> part)
{
  // An index equal to the count is allowed and appends: with three parts, 0 to 3 are accepted.
  if (index < 0 || index > mDispRepDefs.count())
    return Kymo::eInvalidInput;
  return mDispRepDefs.insertAt(index, std::move(part));
}

QorMvBlockDispRepDef* QorImpMvBlockDef::findDispRepDef(KyDbObjectId dispRepId) const
{
  // A linear search; when several parts name the same representation, the first one wins.
  for (int i = 0; i < dispRepDefCount(); ++i)
    if (QorMvBlockDispRepDef* part = dispRepDefAt(i); part && part->dispRepId() == dispRepId)
      return part;
  return nullptr;
}

void QorImpMvBlockDef::getBlockIds(KyDbObjectIdArray& ids) const
{
  // Few blocks per definition: a look through the list stays cheap.
  const std::size_t first = ids.size();
  // Adds each block once, comparing only with ids added by this call; what the caller already had
  // is neither checked nor changed. With A in the list and views showing A, B and A, the result is
  // A, A, B. The start is kept as an index because push_back may invalidate iterators.
  for (int i = 0; i < dispRepDefCount(); ++i) {
    const QorMvBlockDispRepDef& part = *dispRepDefAt(i);
    for (int v = 0; v < part.viewDefinitionCount(); ++v) {
      const KyDbObjectId block = part.viewDefinitionAt(v)->blockId();
      if (std::find(ids.begin() + first, ids.end(), block) == ids.end())
        ids.push_back(block);
    }
  }
}

void QorImpMvBlockDef::setNoAttributeGrips(bool off)
{
  for (int i = 0; i < dispRepDefCount(); ++i)
    dispRepDefAt(i)->setNoAttributeGrips(off);
}

Kymo::ErrorStatus QorImpMvBlockDef::setBodyBlockId(KyDbObjectId id)
{
  // Null is accepted here and clears the body block. The id is stored without opening the block.
  if (id == mBodyBlockId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBodyBlockId = id;
  return Kymo::eOk;
}

// A copy keeps what the definition shows: its parts, flag and body block.
Kymo::ErrorStatus QorImpMvBlockDef::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpMvBlockDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  if (auto es = mDispRepDefs.copyFrom(&source->mDispRepDefs); es != Kymo::eOk)
    return es;
  mFlag = source->mFlag;
  mBodyBlockId = source->mBodyBlockId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMvBlockDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // Parts, flag, body block: the order qdfInFields depends on.
  if (auto es = mDispRepDefs.qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeBool(mFlag);
  filer->writeHardPointerId(mBodyBlockId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMvBlockDef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The parts are read into a temporary array and detached from it before it goes out of scope,
  // which would otherwise destroy them. The present parts stay untouched until the whole record
  // has been read.
  std::vector<std::unique_ptr<QorImpObj>> parts;
  {
    QorImpArray read;
    initArray(read, kDispRepDefsName, this);
    if (auto es = read.qdfInFields(filer); es != Kymo::eOk)
      return es;
    read.detachAll(parts);
  }
  bool flag = false;
  KyDbObjectId body;
  // The flag and the body block are in the record from version 40 on. A version 39 record gets
  // false and a null id; trying to read them there would consume data that belongs to whatever
  // follows.
  if (version >= 40) {
    filer->readBool(&flag);
    filer->readHardPointerId(&body);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // From here on nothing can fail, so parts, flag and body block change together or not at all.
  qorReplaceArrayMembers(mDispRepDefs, std::move(parts));
  mFlag = flag;
  mBodyBlockId = body;
  if (filer->filerType() == KyDb::kFileFiler)
    purgeEmpty();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMvBlockDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpMvBlockDef", kCurrentVersion);
  return mDispRepDefs.dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorImpMvBlockDef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpMvBlockDef", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // The parts are the only content handled here; a failure inside them comes out through
    // arrayStatus, as in the part's own dxfInFields.
    return qorDxfInArrayIfBracketed(filer, item, mDispRepDefs, arrayStatus);
  });
  purgeEmpty();
  return arrayStatus != Kymo::eOk ? qorDxfFail(filer, arrayStatus) : es;
}

void QorImpMvBlockDef::purgeEmpty()
{
  // Reaches both levels: parts without a representation go, and the purge of each part in turn
  // drops its views without a block.
  purgeNulls(mDispRepDefs);
}

Kymo::ErrorStatus QorImpMvBlockDef::audit(KyDbAuditInfo* info)
{
  QorImpDictRecord::audit(info);
  // Must run before the purge. With fixing on, a view whose block fails validation first gets a
  // null id here and is then removed by purgeEmpty. Without fixing, no member is removed.
  mDispRepDefs.audit(info);
  if (info && info->fixErrors())
    purgeEmpty();
  return Kymo::eOk;
}

void QorImpMvBlockDef::getReferences(QorObjReferenceMap& map) const
{
  QorImpDictRecord::getReferences(map);
  mDispRepDefs.getReferences(map);
}

int QorImpMvBlockDef::purgeReferences(int& count, void* arg)
{
  if (const int base = QorImpDictRecord::purgeReferences(count, arg); base != 0)
    return base;
  return mDispRepDefs.purgeReferences(count, arg);
}

void QorImpMvBlockDef::describe(QorDesc& list) const
{
  QorImpDictRecord::describe(list);
  mDispRepDefs.describe(list);
}

// ------------------------------------------------------------- record

QorDbMvBlockDef::QorDbMvBlockDef() : QorDbDictRecord(true)
{
  // The data object exists from construction on, so a new definition can take parts before it is
  // in a drawing, as qorAddEveryViewMvBlockDef does.
  setImp(std::make_unique<QorImpMvBlockDef>());
}

Kymo::ErrorStatus QorDbMvBlockDef::updateReferences(KyDbObjectId blockId)
{
  // Without a relation graph there are no known references to update, which counts as success.
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database());
  if (!graph)
    return Kymo::eOk;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  // Fills two parallel lists: kinds[i] tells how related[i] is tied to this definition.
  graph->getRelatedObjects(this, related, kinds);
  for (std::size_t i = 0; i < related.size(); ++i) {
    // The references are those that show this definition.
    if (kinds[i] != 0)
      continue;
    QorDbMvBlockRef* reference = nullptr;
    // A reference that can't be opened for writing is skipped and the rest are still updated, so
    // success doesn't mean that every reference was synchronized.
    if (QorDbMvBlockRef::open(reference, related[i], KyDbOpenMode::eForWrite) != Kymo::eOk)
      continue;
    if (QorMvBlockViewInstance* instance = reference->findViewInstance(blockId))
      instance->syncByTag();
    // This open has no guard, so each path after a successful open has to reach this close; a
    // reference left open could not be opened for writing again.
    reference->close();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbMvBlockDef::open(QorDbMvBlockDef*& definition, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(definition, id, mode, openErased);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMvBlockDef, QorDbDictRecord)

// ---------------------------------------------------------- dictionary

namespace {

/// The block "QOR_UNIT_SQUARE", a unit square around its origin; an existing
/// one is used as it is. Null when it can't be made.
KyDbObjectId unitSquareBlock(KyDbDatabase* database)
{
  // Opened for writing from the start, since the block may have to be added. It stays open until
  // the function returns.
  KyDbOpenGuard<KyDbBlockTable> table(database->blockTableId(), KyDbOpenMode::eForWrite);
  if (!table)
    return {};
  KyDbObjectId id;
  if (table->getAt(QorDictMvBlockDef::kUnitSquareName, id) == Kymo::eOk)
    return id;
  auto record = std::make_unique<KyDbBlockTableRecord>();
  record->setName(QorDictMvBlockDef::kUnitSquareName);
  // The record goes into the table before it has any content, because only then is there an id by
  // which it can be opened to take the square.
  if (table->add(std::move(record), id) != Kymo::eOk)
    return {};
  auto square = std::make_unique<KyDbPolyline>();
  square->setDatabaseDefaults(database);
  // Corners half a unit from the origin give sides of length 1, counter-clockwise from the lower
  // left. Four vertices are enough, as closing the polyline adds the last side.
  const std::array<KyGePoint2d, 4> corners = {KyGePoint2d(-0.5, -0.5), KyGePoint2d(0.5, -0.5),
                                              KyGePoint2d(0.5, 0.5), KyGePoint2d(-0.5, 0.5)};
  for (unsigned i = 0; i < corners.size(); ++i)
    square->addVertexAt(i, corners[i]);
  square->setClosed(true);
  // Color index 0 means by block, so the square takes the color of the reference showing it. It is
  // set after setDatabaseDefaults, which assigns a color of its own.
  square->setColorIndex(0);
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForWrite);
  KyDbObjectId squareId;
  if (!block || block->appendKyDbEntity(squareId, std::move(square)) != Kymo::eOk)
    return {};
  return id;
}

/// A part for the representation showing the block in every view.
std::unique_ptr<QorMvBlockDispRepDef> everyViewPart(KyDbObjectId repId, KyDbObjectId block)
{
  // Both ids must be usable: the setters refuse a null representation or a block that can't be
  // opened, and the part would then be one that the next purge empties or removes.
  auto part = std::make_unique<QorMvBlockDispRepDef>();
  part->setDispRepId(repId);
  auto view = std::make_unique<QorMvBlockViewDefinition>();
  view->setBlockId(block);
  view->setAllViews(true);
  part->appendViewDefinition(std::move(view));
  return part;
}

} // namespace

QorDictMvBlockDef::QorDictMvBlockDef(KyDbDatabase* database)
    : QorDict(kName, QorDbMvBlockDef::desc(), QorDbMvBlockRef::desc(), false, database)
{
}

KyDbObjectId QorDictMvBlockDef::getStandardDefId(KyDbDatabase* database)
{
  QorDictMvBlockDef dictionary(database);
  if (!dictionary.isValid())
    return {};
  KyDbObjectId id;
  if (dictionary.getAt(standardName(), id) == Kymo::eOk)
    return id;
  // The dictionary's own database replaces the argument, because unitSquareBlock needs a valid
  // pointer to reach the block table.
  database = dictionary.database();
  // An existing standard definition was returned above, so the square is looked up or made only
  // when the definition has to be created.
  if (qorAddEveryViewMvBlockDef(database, standardName(), unitSquareBlock(database), id) !=
      Kymo::eOk)
    return {};
  return id;
}

Kymo::ErrorStatus qorAddEveryViewMvBlockDef(KyDbDatabase* database, const char* name,
                                            KyDbObjectId block, KyDbObjectId& id)
{
  QorDictMvBlockDef dictionary(database);
  if (!dictionary.isValid())
    return Kymo::eNoStyleDictionary;
  database = dictionary.database();
  auto definition = std::make_unique<QorDbMvBlockDef>();
  definition->setObjectDefaults(database);
  // Uses the services only if they already exist and doesn't start them. Without them, without a
  // manager or with a null block, the definition is still added, but with no parts.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(database) : nullptr;
  if (!block.isNull() && manager) {
    for (const KyRxClass* cls :
         {QorDbDispRepMvBlockRef::desc(), QorDbDispRepMvBlockRefModel::desc()})
      if (KyDbObjectId repId; manager->getDispRepId(cls, repId) == Kymo::eOk && !repId.isNull())
        definition->data()->appendDispRepDef(everyViewPart(repId, block));
  }
  // Ownership passes to the dictionary here, so all parts have to be appended before this call;
  // the local pointer is empty afterwards.
  return dictionary.setAt(name, std::move(definition), &id);
}
