// QorDbSlice.cpp - the slice: attached objects, the plate's size and
// corners, the kept cut through the attached objects, and filing.
#include "QorDbSlice.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyEdUi.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorMassSections.h"
#include "QorObjReferenceMap.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"
#include "QorVersionLevelFiling.h"

// Implements a rectangular plate that cuts its attached objects with its own plane and keeps the
// resulting profile. QorDbSlice is the entity and passes its calls on to QorImpSlice, which holds
// the attached ids, the plate's size and the kept cut. The cut is made when a profile is first
// asked for and reused until something drops it. Code that changes the attached list or the
// placement must therefore call invalidateProfile, and list edits also call
// setOwnerReferencesChanged so that the references are gathered again. Width and depth shape the
// extents and corner nodes but have no part in the cut.
KYRX_DEFINE_MEMBERS(QorImpSlice, QorImpLayoutTool, QorImpSlice::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpSlice; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbSlice, QorDbLayoutTool, 21, 0, 893, []() -> KyRxObject* { return new QorDbSlice; },
    "QOR_SLICE", kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpSlice, QorImpLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbSlice, QorDbLayoutTool, gQorCoreModule, -1, 13365);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbSlice, QorDbLayoutTool)

namespace {
constexpr unsigned kSliceClassIdText = 13306;
constexpr unsigned kSliceRecursionMessage = 13812;
constexpr unsigned kSliceAuditLabel = 13521;
constexpr unsigned kDepthLabel = 14208;
constexpr unsigned kWidthLabel = 14209;
// Passed to both the DXF writer and the DXF reader as the name of this class's level, so the two
// sides must keep the same text.
constexpr const char* kSliceLevel = "QorImpSlice";
constexpr int kAttachedGroup = 330;
constexpr int kWidthGroup = 40;
constexpr int kDepthGroup = 41;
// Node ids run from 1 to this count; getNodePosition has a fixed corner for each.
constexpr std::uint32_t kNodeCount = 4;
} // namespace

QorImpSlice::QorImpSlice() = default;

QorImpSlice::~QorImpSlice() = default;

Kymo::ErrorStatus QorImpSlice::addObject(KyDbObjectId id)
{
  const KyDbObject* owner = ownerObject();
  // An owner is not guaranteed, so the test against the slice's own id applies just when there is
  // one. Both refusals come before write access is asserted, so a refused id leaves the object
  // untouched.
  if (owner && id == owner->objectId())
    return Kymo::eInvalidInput;
  if (std::find(mAttached.begin(), mAttached.end(), id) != mAttached.end())
    return Kymo::eAlreadyListed;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAttached.push_back(id);
  setOwnerReferencesChanged();
  invalidateProfile();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::addObjects(const KyDbObjectIdArray& ids)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Seeded with the ids already attached and the slice's own, this set also takes in each id as it
  // is met. The insert succeeds just the first time, so with A attached, the list A, B, B, C
  // appends B and C in that order.
  std::unordered_set<KyDbObjectId> refused(mAttached.begin(), mAttached.end());
  if (const KyDbObject* owner = ownerObject())
    refused.insert(owner->objectId());
  const std::size_t before = mAttached.size();
  for (KyDbObjectId id : ids)
    if (refused.insert(id).second)
      mAttached.push_back(id);
  // A list that adds nothing keeps the present cut and leaves the references unflagged.
  if (mAttached.size() != before) {
    setOwnerReferencesChanged();
    invalidateProfile();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::removeObject(KyDbObjectId id)
{
  const auto found = std::find(mAttached.begin(), mAttached.end(), id);
  if (found == mAttached.end())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAttached.erase(found);
  setOwnerReferencesChanged();
  invalidateProfile();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::setWidth(double width)
{
  // A change within the point tolerance counts as none and needs no write access. The kept cut
  // survives a new width because sectionAttached works with the plane alone, not with the plate's
  // edges; the same holds for setDepth.
  if (std::fabs(width - mWidth) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mWidth = width;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::setDepth(double depth)
{
  if (std::fabs(depth - mDepth) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDepth = depth;
  return Kymo::eOk;
}

std::unique_ptr<QorGeProfile> QorImpSlice::sectionAttached() const
{
  auto result = std::make_unique<QorGeProfile>();
  // The plane takes its origin and both axes from the slice's placement, with the axes brought to
  // unit length so that profile coordinates are true distances. This is why ecsChanged has to drop
  // the cut.
  const KyGePlane plane(location(), xDirection().normal(), ecsData().yAxis.normal());
  QorMassSectioner sectioner(database() ? database() : qorWorkingDatabase(), plane);
  for (KyDbObjectId id : mAttached) {
    // An attached id that can't be opened as an entity is passed over and stays in the list;
    // removing it is left to purgeReferences and audit.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    // Cuts of different objects are collected as they come, not merged.
    if (std::unique_ptr<QorGeProfile> cut = sectioner.section(*entity))
      result->takeRings(*cut);
  }
  return result;
}

void QorImpSlice::computeProfile(QorGeProfile& profile) const
{
  // Sectioning an attached object can lead back to this slice, for instance when objects refer to
  // each other in a ring. The inner call then reports it and adds no rings, which ends the
  // recursion.
  if (mComputing) {
    kyutPrintf("%s", qorCoreMessage(kSliceRecursionMessage).c_str());
    return;
  }
  if (!mCachedProfile) {
    const QorComputingScope scope(mComputing);
    mCachedProfile = sectionAttached();
  }
  // The caller gets copies, so changing its profile can't alter the kept cut. Rings are appended
  // to whatever the profile already holds.
  profile.appendRingCopies(*mCachedProfile);
}

Kymo::ErrorStatus QorImpSlice::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpGeo::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpSlice::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mAttached = source->mAttached;
  // A copy is the same plate: its size goes along with what it cuts.
  mWidth = source->mWidth;
  mDepth = source->mDepth;
  setOwnerReferencesChanged();
  mComputing = false;
  invalidateProfile();
  return Kymo::eOk;
}

void QorImpSlice::getReferences(QorObjReferenceMap& map) const
{
  for (KyDbObjectId id : mAttached)
    map.addDisplayReference(id);
  QorImpLayoutTool::getReferences(map);
}

template <class Drop> int QorImpSlice::removeAttachedWhere(Drop drop)
{
  int removed = 0;
  // Going from last to first means an erase shifts just the entries already tested, so none is
  // skipped. The predicate therefore also sees the ids in reverse order.
  for (int i = static_cast<int>(mAttached.size()) - 1; i >= 0; --i)
    if (drop(mAttached[i])) {
      mAttached.erase(mAttached.begin() + i);
      ++removed;
    }
  if (removed) {
    setOwnerReferencesChanged();
    invalidateProfile();
  }
  return removed;
}

int QorImpSlice::purgeReferences(int& count, void* arg)
{
  if (const int base = QorImpLayoutTool::purgeReferences(count, arg); base != 0)
    return base;
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner)
    return Kymo::eRemoveSubObject;
  // With an argument each id is validated fully as an entity reference; without one just null ids
  // are dropped.
  const bool check = arg != nullptr;
  count += removeAttachedWhere([&](KyDbObjectId id) {
    return check ? qorValidateEntityReference(owner, id, KyDbEntity::desc(), false, false) !=
                       Kymo::eOk
                 : id.isNull();
  });
  return 0;
}

Kymo::ErrorStatus QorImpSlice::audit(KyDbAuditInfo* info)
{
  QorImpLayoutTool::audit(info);
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner || !info)
    return Kymo::eOk;
  const int removed = removeAttachedWhere([&](KyDbObjectId id) {
    return qorAuditDropsReference(*info, *owner, id, KyDbEntity::desc(),
                                  qorCoreLabel(kSliceAuditLabel, "Attached object"));
  });
  if (removed)
    info->errorsFixed(removed);
  return Kymo::eOk;
}

void QorImpSlice::describe(QorDesc& list) const
{
  QorImpGeo::describe(list);
  list.addLength(qorCoreLabel(kWidthLabel, "Width"), mWidth);
  list.addLength(qorCoreLabel(kDepthLabel, "Depth"), mDepth);
}

Kymo::ErrorStatus QorImpSlice::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  // The x factor goes to the width and the y factor to the depth: a plate of 10 by 10 scaled by 2
  // in x and 0.5 in y becomes 20 by 5. The z factor is not used here, as the plate has no
  // thickness.
  setWidth(mWidth * scale.scale.sx);
  return setDepth(mDepth * scale.scale.sy);
}

Kymo::ErrorStatus QorImpSlice::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  // The block starts at the local origin and has a zero third vector, since the plate is flat.
  extents.set(KyGePoint3d::kOrigin, KyGeVector3d(mWidth, 0, 0), KyGeVector3d(0, mDepth, 0),
              KyGeVector3d(0, 0, 0));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  KyGePoint3d base;
  KyGeVector3d x, y, z;
  extents.get(base, x, y, z);
  // Sizes come from the lengths of the block's side vectors; its base point and third vector are
  // ignored. Both sizes must pass the minimum even when a flag keeps one of them. For sides of 6
  // and 4 with flags 2, the width becomes 6 and the depth stays.
  const double width = std::fabs(x.length());
  const double depth = std::fabs(y.length());
  if (width <= qorMinimumDistance || depth <= qorMinimumDistance)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!(flags & 1))
    mWidth = width;
  if (!(flags & 2))
    mDepth = depth;
  return Kymo::eOk;
}

void QorImpSlice::ecsChanged(const KyGeMatrix3d& previous)
{
  QorImpLayoutTool::ecsChanged(previous);
  invalidateProfile();
}

Kymo::ErrorStatus QorImpSlice::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  for (std::uint32_t node = 1; node <= kNodeCount; ++node)
    ids.push_back(node);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  if (id < 1 || id > kNodeCount)
    return Kymo::eInvalidInput;
  // Corners run round the plate from the origin: 1 at (0, 0), 2 at (width, 0), 3 at (width,
  // depth), 4 at (0, depth). On a 10 by 10 plate node 3 is (10, 10, 0) before the placement is
  // applied.
  const double x = id == 2 || id == 3 ? mWidth : 0.0;
  const double y = id == 3 || id == 4 ? mDepth : 0.0;
  point = KyGePoint3d(x, y, 0).transformBy(ecs());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::getNodeEcs(std::uint32_t id, KyGeMatrix3d& matrix) const
{
  KyGePoint3d point;
  if (auto es = getNodePosition(id, point); es != Kymo::eOk)
    return es;
  const QorEcsData& axes = ecsData();
  // Each corner shares the slice's axes; just the origin differs.
  matrix.setCoordSystem(point, axes.xAxis, axes.yAxis, axes.normal);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpLayoutTool::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // qdfInFields reads in this same order: version, ids, width, depth. A change of order or type
  // here needs the matching change there.
  qorQdfOutSoftPointerIds(filer, mAttached);
  filer->writeDouble(mWidth);
  filer->writeDouble(mDepth);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpSlice::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpLayoutTool::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorSkipOldVersionFlag(filer, version);
  // Values are read into locals and taken over once the filer reports success, so a failed read
  // leaves the list and size as they were.
  KyDbObjectIdArray attached;
  double width = mWidth, depth = mDepth;
  qorQdfInSoftPointerIds(filer, attached);
  filer->readDouble(&width);
  filer->readDouble(&depth);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mAttached = attached;
  mWidth = width;
  mDepth = depth;
  invalidateProfile();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSlice::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpLayoutTool::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kSliceLevel, kCurrentVersion);
  for (KyDbObjectId id : mAttached)
    if (!id.isNull())
      filer->writeObjectId(kAttachedGroup, id);
  filer->writeDouble(kWidthGroup, mWidth);
  return filer->writeDouble(kDepthGroup, mDepth);
}

Kymo::ErrorStatus QorImpSlice::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpLayoutTool::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, kSliceLevel, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Each attached-object group appends one id, so the old list must be emptied first. Width and
  // depth keep their present values when their groups are absent.
  mAttached.clear();
  invalidateProfile();
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code == kAttachedGroup) {
      if (!item.asObjectId().isNull())
        mAttached.push_back(item.asObjectId());
    } else if (item.code == kWidthGroup) {
      setWidth(item.asDouble());
    } else if (item.code == kDepthGroup) {
      setDepth(item.asDouble());
    } else {
      // False marks a group code that this class does not handle.
      return false;
    }
    return true;
  });
}

// ---- the entity ----

QorDbSlice::QorDbSlice() : QorDbLayoutTool(true)
{
  // The static casts in sliceImp and writableImp rely on the implementation object being a
  // QorImpSlice.
  setImp(std::make_unique<QorImpSlice>());
}

std::string& QorDbSlice::defaultLayerKey(std::string& key) const
{
  key = "MASSSLCE";
  return key;
}

Kymo::ErrorStatus QorDbSlice::relatedObjectModified(const KyDbObject* sender)
{
  // The cut goes before the base class handles the change, so nothing run from there can be given
  // the outdated one.
  sliceImp()->invalidateProfile();
  return QorDbLayoutTool::relatedObjectModified(sender);
}

Kymo::ErrorStatus QorDbSlice::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kSliceClassIdText, true, classId);
}

Kymo::ErrorStatus QorDbSlice::getArea(double& area) const
{
  area = getSectionProfile()->area();
  return Kymo::eOk;
}

std::unique_ptr<QorGeProfile> QorDbSlice::getSectionProfile() const
{
  auto profile = std::make_unique<QorGeProfile>();
  computeProfile(*profile);
  return profile;
}

void QorDbSlice::attachedObjectIds(KyDbObjectIdArray& ids) const
{
  // Ids are added after those already in the caller's array, which is not cleared.
  const KyDbObjectIdArray& attached = sliceImp()->attachedIds();
  ids.insert(ids.end(), attached.begin(), attached.end());
}

Kymo::ErrorStatus QorDbSlice::addObject(KyDbObjectId id)
{
  return writableImp()->addObject(id);
}

Kymo::ErrorStatus QorDbSlice::addObjects(const KyDbObjectIdArray& ids)
{
  return writableImp()->addObjects(ids);
}

Kymo::ErrorStatus QorDbSlice::removeObject(KyDbObjectId id)
{
  return writableImp()->removeObject(id);
}

Kymo::ErrorStatus QorDbSlice::setWidth(double width)
{
  return writableImp()->setWidth(width);
}

Kymo::ErrorStatus QorDbSlice::setDepth(double depth)
{
  return writableImp()->setDepth(depth);
}

Kymo::ErrorStatus QorDbSlice::open(QorDbSlice*& slice, KyDbObjectId id, KyDbOpenMode mode,
                                   bool openErased)
{
  return qorOpenFamilyObject(slice, id, mode, openErased);
}
