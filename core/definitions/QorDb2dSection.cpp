// QorDb2dSection.cpp - 2d sections: their vertices, segments, groups and
// masking regions, their filing (with the older all-vertices form), copying,
// scaling, markers and the section entity's own operations.
#include "QorDb2dSection.h"

#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVol.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorScaleInfo.h"
#include "QorSubObjectFiling.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
// The arrays carry these names, and segmentKind() tells a group's surface and section lists apart
// by comparing them, so the names must stay distinct.
constexpr const char* kVerticesName = "QOR_SECTION_VERTICES";
constexpr const char* kGroupsName = "QOR_SECTION_GROUP_SEGMENTS";
constexpr const char* kHatchRegionsName = "QOR_HATCH_REGIONS";
constexpr const char* kSurfaceName = "QOR_SURFACE_SECTION_SEGMENTS";
constexpr const char* kSectionName = "QOR_SECTION_SECTION_SEGMENTS";
constexpr const char* kLineworkName = "QOR_LINEWORK_SECTION_SEGMENTS";
// Names the temporary array that takes the segments of the older filing in qdfInOldLinework().
constexpr const char* kOldSegmentsName = "QOR_SECTION_SEGMENTS";
constexpr int kPointGroup = 10;
constexpr int kFlagsGroup = 70;
// The same code as kFlagsGroup without a clash: this one is read by the segment's dxfInFields(),
// the other by the section's.
constexpr int kComponentGroup = 70;
constexpr int kSegmentFlagsGroup = 71;
// These two codes are accepted when a segment is read from DXF, but dxfOutFields() doesn't write
// them.
constexpr int kOldStartGroup = 90;
constexpr int kOldEndGroup = 91;
// In DXF the codes 340 to 349 hold hard pointers and 330 to 339 soft pointers. That agrees with
// the binary form, which files the style as a hard and the related object as a soft pointer.
constexpr int kSectionStyleGroup = 340;
constexpr int kRelatedGroup = 330;
constexpr unsigned kSectionStyleLabel = 14119;
constexpr unsigned kSegmentCountLabel = 14120;
constexpr unsigned kRelatedObjectLabel = 14148;
constexpr unsigned kRelatedAuditName = 13509;

// The parent link matters as much as the name: segmentKind() climbs from a segment to its array
// and from there to the group.
void nameSectionArray(QorImpArray& array, const char* name, QorImpObj* parent)
{
  array.setName(name);
  array.setParentImp(parent);
}

/// A profile's copy, or none for none.
std::unique_ptr<QorGeProfile> copyOfProfile(const QorGeProfile* profile)
{
  if (!profile)
    return nullptr;
  auto copy = std::make_unique<QorGeProfile>();
  // A copy that fails part way is thrown away rather than handed on half filled.
  if (copy->copyFrom(profile) != Kymo::eOk)
    return nullptr;
  return copy;
}

/// The class version head of a sub-object's native fields.
Kymo::ErrorStatus readLevel(KyDbQdfFiler* filer, std::int16_t current, std::int16_t& version)
{
  return qorQdfInClassVersion(filer, current, version);
}
} // namespace

// The sub-object classes register with the same kCurrentVersion that their filing methods write,
// so raising the constant changes both. The readers must then still accept the layouts of lower
// versions.
KYRX_DEFINE_MEMBERS(QorSectionVertex, QorImpObj, QorSectionVertex::kCurrentVersion,
                    []() -> KyRxObject* { return new QorSectionVertex; })
QOR_CLASS_INFO(QorSectionVertex, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorSectionSegment, QorImpObj, QorSectionSegment::kCurrentVersion,
                    []() -> KyRxObject* { return new QorSectionSegment; })
QOR_CLASS_INFO(QorSectionSegment, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(Qor2dSectionSegmentGroup, QorImpObj, Qor2dSectionSegmentGroup::kCurrentVersion,
                    []() -> KyRxObject* { return new Qor2dSectionSegmentGroup; })
QOR_CLASS_INFO(Qor2dSectionSegmentGroup, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(Qor2dSectionHatchRegion, QorImpObj, Qor2dSectionHatchRegion::kCurrentVersion,
                    []() -> KyRxObject* { return new Qor2dSectionHatchRegion; })
QOR_CLASS_INFO(Qor2dSectionHatchRegion, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImp2dSection, QorImpGeo, QorImp2dSection::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImp2dSection; })
QOR_CLASS_INFO(QorImp2dSection, QorImpGeo, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDb2dSection, QorDbGeo, 23, 3, 893, []() -> KyRxObject* { return new QorDb2dSection; },
    "QOR_2D_SECTION", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDb2dSection, QorDbGeo, gQorCoreModule, -1, 13339);

// --- vertex ---------------------------------------------------------------

Kymo::ErrorStatus QorSectionVertex::copyFrom(const KyRxObject* other)
{
  // The type is checked before the base copies anything, so a source of another class leaves this
  // vertex untouched.
  const auto* source = QorSectionVertex::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mPoint = source->mPoint;
  return Kymo::eOk;
}

// Points equal within the host's tolerance count as unchanged.
Kymo::ErrorStatus QorSectionVertex::setPoint(const KyGePoint2d& point)
{
  return qorStoreIfChanged(*this, mPoint, point);
}

// Scales about the origin of the section's own plane, with the signs kept: factors 2 and -1 turn
// (3, 4) into (6, -4). The z factor has no part in it.
Kymo::ErrorStatus QorSectionVertex::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  mPoint.x *= scale.scale.sx;
  mPoint.y *= scale.scale.sy;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSectionVertex::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version stands ahead of the fields it describes, because the reader must know it before it
  // can choose a layout.
  filer->writeInt16(kCurrentVersion);
  filer->writePoint2d(mPoint);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorSectionVertex::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevel(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // The version is stored once readLevel() has accepted it, so a refused level leaves the object's
  // version alone.
  setVersion(version);
  filer->readPoint2d(&mPoint);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorSectionVertex::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorSectionVertex", kCurrentVersion);
  filer->writePoint2d(kPointGroup, mPoint);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorSectionVertex::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorSectionVertex", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // Returning false tells the group reader that the code isn't one of this class.
    if (item.code != kPointGroup)
      return false;
    // The point arrives with three coordinates; z is dropped because a vertex lies in the
    // section's plane.
    const KyGePoint3d point = item.asPoint();
    mPoint = KyGePoint2d(point.x, point.y);
    return true;
  });
}

// --- segment --------------------------------------------------------------

template <class T> Kymo::ErrorStatus QorSectionSegment::change(T& field, const T& value)
{
  return qorStoreIfChanged(*this, field, value);
}

Kymo::ErrorStatus QorSectionSegment::copyFrom(const KyRxObject* other)
{
  const auto* source = QorSectionSegment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mFlags = source->mFlags;
  mComponent = source->mComponent;
  mStart = source->mStart;
  mEnd = source->mEnd;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSectionSegment::setStartPoint(const KyGePoint2d& point)
{
  return change(mStart, point);
}

Kymo::ErrorStatus QorSectionSegment::setEndPoint(const KyGePoint2d& point)
{
  return change(mEnd, point);
}

Kymo::ErrorStatus QorSectionSegment::setComponent(std::uint16_t component)
{
  return change(mComponent, component);
}

Kymo::ErrorStatus QorSectionSegment::setFlag(std::uint16_t bit, bool on)
{
  // Sets or clears the one bit and leaves the others: with flags 5, bit 2 on gives 7 and bit 4 off
  // gives 1. The cast is needed because the bit operators work in int.
  return change(mFlags, static_cast<std::uint16_t>(on ? (mFlags | bit) : (mFlags & ~bit)));
}

Kymo::ErrorStatus QorSectionSegment::setAdded(bool on)
{
  return setFlag(kAdded, on);
}

Kymo::ErrorStatus QorSectionSegment::setModified(bool on)
{
  return setFlag(kModified, on);
}

Kymo::ErrorStatus QorSectionSegment::setOldStartIndex(std::int32_t index)
{
  return change(mOldStart, index);
}

Kymo::ErrorStatus QorSectionSegment::setOldEndIndex(std::int32_t index)
{
  return change(mOldEnd, index);
}

// Stops at the first failure, so the end index is not set when the start index could not be.
Kymo::ErrorStatus QorSectionSegment::setOldIndices(std::int32_t start, std::int32_t end)
{
  if (auto es = setOldStartIndex(start); es != Kymo::eOk)
    return es;
  return setOldEndIndex(end);
}

// A segment doesn't store its kind; it is worked out from the name of the array that holds it. A
// segment outside an array, or in an array that doesn't belong to a group, counts as line work.
QorSectionList QorSectionSegment::segmentKind() const
{
  const auto* array = QorImpArray::cast(parentImp());
  if (!array || !Qor2dSectionSegmentGroup::cast(array->parentImp()))
    return QorSectionList::eLinework;
  if (array->name() == kSurfaceName)
    return QorSectionList::eSurface;
  if (array->name() == kSectionName)
    return QorSectionList::eSection;
  return QorSectionList::eLinework;
}

Kymo::ErrorStatus QorSectionSegment::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Both ends take the signed factors, so a negative factor mirrors the segment in the section's
  // plane.
  for (KyGePoint2d* point : {&mStart, &mEnd}) {
    point->x *= scale.scale.sx;
    point->y *= scale.scale.sy;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSectionSegment::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The order here is the file layout and must match qdfInFields(): component, start, end, flags.
  filer->writeUInt16(mComponent);
  filer->writePoint2d(mStart);
  filer->writePoint2d(mEnd);
  filer->writeUInt16(mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorSectionSegment::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevel(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mComponent);
  // The older layout has two vertex indices where the points now stand. They are kept aside until
  // qdfInOldLinework() looks up the vertices; until then the segment's points say nothing about
  // the line read.
  if (version < kCurrentVersion) {
    std::uint32_t start = 0, end = 0;
    filer->readUInt32(&start);
    filer->readUInt32(&end);
    // The indices are filed unsigned but held signed. A value such as 4294967295 would turn into
    // -1, so anything above INT32_MAX fails the read instead.
    if (start > INT32_MAX || end > INT32_MAX)
      return qorQdfFail(filer, Kymo::eInvalidInput);
    mOldStart = static_cast<std::int32_t>(start);
    mOldEnd = static_cast<std::int32_t>(end);
  } else {
    filer->readPoint2d(&mStart);
    filer->readPoint2d(&mEnd);
  }
  filer->readUInt16(&mFlags);
  return filer->filerStatus();
}

// Writes the component and the flags but no end points. The group codes take signed 16-bit values,
// so a component of 40000 goes out as -25536, and the cast in dxfInFields() turns it back into
// 40000.
Kymo::ErrorStatus QorSectionSegment::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorSectionSegment", kCurrentVersion);
  filer->writeInt16(kComponentGroup, static_cast<std::int16_t>(mComponent));
  filer->writeInt16(kSegmentFlagsGroup, static_cast<std::int16_t>(mFlags));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorSectionSegment::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Starts out as the current version and is passed to qorDxfInVersion(), which can replace it.
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorSectionSegment", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case kComponentGroup:
      mComponent = static_cast<std::uint16_t>(item.asInt());
      return true;
    case kSegmentFlagsGroup:
      mFlags = static_cast<std::uint16_t>(item.asInt());
      return true;
    case kOldStartGroup:
      mOldStart = static_cast<std::int32_t>(item.asInt());
      return true;
    case kOldEndGroup:
      mOldEnd = static_cast<std::int32_t>(item.asInt());
      return true;
    default:
      return false;
    }
  });
}

// --- group ----------------------------------------------------------------

Qor2dSectionSegmentGroup::Qor2dSectionSegmentGroup()
{
  // The arrays keep a pointer to this group as their parent, so the group has to stay at one
  // address; the section holds its groups through owning pointers.
  nameSectionArray(mSurface, kSurfaceName, this);
  nameSectionArray(mSection, kSectionName, this);
  nameSectionArray(mLinework, kLineworkName, this);
}

QorImpArray& Qor2dSectionSegmentGroup::list(QorSectionList code)
{
  // The const overload does the choosing. Casting the const away from its result is valid because
  // this object itself isn't const.
  return const_cast<QorImpArray&>(std::as_const(*this).list(code));
}

const QorImpArray& Qor2dSectionSegmentGroup::list(QorSectionList code) const
{
  switch (code) {
  case QorSectionList::eLinework:
    return mLinework;
  case QorSectionList::eSurface:
    return mSurface;
  // Any code other than line work and surface ends up at the section list, so a new list code
  // would need its own case here.
  default:
    return mSection;
  }
}

// Gives a changeable segment even out of a const list, which the const walk in
// forEachSegmentInMarkerOrder() relies on. The result is null for an index out of range and for a
// member that isn't a segment.
QorSectionSegment* Qor2dSectionSegmentGroup::segmentAt(const QorImpArray& list, int index)
{
  if (index < 0 || index >= list.count())
    return nullptr;
  return QorSectionSegment::cast(const_cast<QorImpObj*>(list.at(index)));
}

Kymo::ErrorStatus Qor2dSectionSegmentGroup::setSourceId(KyDbObjectId id)
{
  return qorStoreIfChanged(*this, mSourceId, id);
}

// Looks through all three lists and stops at the first edited segment.
bool Qor2dSectionSegmentGroup::hasEditedSegments() const
{
  for (const QorImpArray* array : {&mLinework, &mSurface, &mSection})
    for (int i = array->count() - 1; i >= 0; --i)
      if (const QorSectionSegment* segment = segmentAt(*array, i); segment && segment->isEdited())
        return true;
  return false;
}

// Empties each list, sorts its members into kept and unwanted, and puts the kept ones back in
// their old order. Write access is checked first, so a refusal leaves the lists whole.
Kymo::ErrorStatus Qor2dSectionSegmentGroup::removeUneditedSegments()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (QorImpArray* array : {&mLinework, &mSurface, &mSection}) {
    std::vector<std::unique_ptr<QorImpObj>> members, kept;
    // From here the local vector owns the members. Whatever is not moved to kept, including a
    // member that isn't a segment, is destroyed at the end of this pass.
    array->detachAll(members);
    for (auto& member : members)
      if (const auto* segment = QorSectionSegment::cast(member.get());
          segment && segment->isEdited())
        kept.push_back(std::move(member));
    qorReplaceArrayMembers(*array, std::move(kept));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus Qor2dSectionSegmentGroup::copyFrom(const KyRxObject* other)
{
  const auto* source = Qor2dSectionSegmentGroup::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mSourceId = source->mSourceId;
  // Each list is copied into the list of the same code, so the segments keep their kind.
  for (QorSectionList code :
       {QorSectionList::eSurface, QorSectionList::eSection, QorSectionList::eLinework})
    if (auto es = list(code).copyFrom(&source->list(code)); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus Qor2dSectionSegmentGroup::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  for (QorImpArray* array : {&mSurface, &mSection, &mLinework})
    if (auto es = array->scaleBy(scale); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus Qor2dSectionSegmentGroup::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = QorImpObj::audit(info);
  // The three lists are audited whatever the base has reported; the status returned is the base's.
  for (QorImpArray* array : {&mSurface, &mSection, &mLinework})
    array->audit(info);
  return es;
}

Kymo::ErrorStatus Qor2dSectionSegmentGroup::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeHardPointerId(mSourceId);
  // Surface, section, line work is the order in the file, and qdfInFields() reads the lists back
  // in the same order. Changing it in one place would put segments into the wrong list.
  for (const QorImpArray* array : {&mSurface, &mSection, &mLinework})
    if (auto es = array->qdfOutFields(filer); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus Qor2dSectionSegmentGroup::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevel(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Stops before the lists when the source id can't be read, since their data would then be taken
  // from the wrong place.
  if (filer->readHardPointerId(&mSourceId) != Kymo::eOk)
    return filer->filerStatus();
  for (QorImpArray* array : {&mSurface, &mSection, &mLinework})
    if (auto es = qorQdfInArrayWhole(filer, *array); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

// Just the base's fields and the version go to DXF here. The source id and the three lists are
// filed in the binary form.
Kymo::ErrorStatus Qor2dSectionSegmentGroup::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "Qor2dSectionSegmentGroup", kCurrentVersion,
                               [&] { return QorImpObj::dxfOutFields(filer); });
}

Kymo::ErrorStatus Qor2dSectionSegmentGroup::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "Qor2dSectionSegmentGroup", kCurrentVersion,
      [&] { return QorImpObj::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

// --- hatch region ---------------------------------------------------------

Kymo::ErrorStatus Qor2dSectionHatchRegion::copyFrom(const KyRxObject* other)
{
  const auto* source = Qor2dSectionHatchRegion::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mNumber = source->mNumber;
  mFlags = source->mFlags;
  mObjectIds = source->mObjectIds;
  // The profile is owned, so the copy gets its own; the object ids above are references, so both
  // regions name the same objects.
  mProfile = copyOfProfile(source->mProfile.get());
  if (mProfile)
    mProfile->setParentImp(this);
  return Kymo::eOk;
}

// Takes ownership of the profile and becomes its parent; null removes the one held. When write
// access is refused, the profile handed over is destroyed with the parameter.
Kymo::ErrorStatus Qor2dSectionHatchRegion::setProfile(std::unique_ptr<QorGeProfile> profile)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mProfile = std::move(profile);
  if (mProfile)
    mProfile->setParentImp(this);
  return Kymo::eOk;
}

Kymo::ErrorStatus Qor2dSectionHatchRegion::setObjectIds(const KyDbObjectIdArray& ids)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mObjectIds = ids;
  return Kymo::eOk;
}

// An empty list means that the region applies to every source. With the ids A and B listed, it
// applies to A and B but not to C.
bool Qor2dSectionHatchRegion::appliesToSource(KyDbObjectId sourceId) const
{
  return mObjectIds.empty() ||
         std::find(mObjectIds.begin(), mObjectIds.end(), sourceId) != mObjectIds.end();
}

Kymo::ErrorStatus Qor2dSectionHatchRegion::setFlag(Flag flag, bool on)
{
  // As with a segment's flags, one bit is changed and the rest are kept, and the int result is
  // cast back to 16 bits.
  return qorStoreIfChanged(*this, mFlags,
                           static_cast<std::uint16_t>(on ? (mFlags | flag) : (mFlags & ~flag)));
}

Kymo::ErrorStatus Qor2dSectionHatchRegion::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // The profile takes the sizes of the factors without their signs, so a factor of -2 enlarges it
  // by 2 and doesn't mirror it. A region without a profile has nothing more to scale.
  return mProfile ? mProfile->scaleBy(std::abs(scale.scale.sx), std::abs(scale.scale.sy))
                  : Kymo::eOk;
}

Kymo::ErrorStatus Qor2dSectionHatchRegion::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt16(mNumber);
  filer->writeUInt16(mFlags);
  if (auto es = qorQdfOutSubObject(filer, mProfile.get(), kCurrentVersion); es != Kymo::eOk)
    return es;
  // Clones and wblocks don't carry erased objects along.
  const bool dropErased =
      filer->filerType() == KyDb::kIdXlateFiler || filer->filerType() == KyDb::kWblockCloneFiler;
  // The count is that of the whole list, because an erased object is replaced by a null id and not
  // left out. With three ids, one of them erased, a clone gets the count 3, two ids and a null.
  filer->writeUInt32(static_cast<std::uint32_t>(mObjectIds.size()));
  for (KyDbObjectId id : mObjectIds)
    filer->writeHardPointerId(dropErased && id.isErased() ? KyDbObjectId() : id);
  return filer->filerStatus();
}

Kymo::ErrorStatus Qor2dSectionHatchRegion::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevel(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mNumber);
  filer->readUInt16(&mFlags);
  // The old profile goes before reading, so it can't survive a record that has none.
  mProfile.reset();
  if (auto es = qorQdfInSubObject(filer, this, mProfile, version); es != Kymo::eOk)
    return es;
  std::uint32_t count = 0;
  if (auto es = filer->readCount(&count, 1); es != Kymo::eOk)
    return qorQdfFail(filer, es);
  // The ids are read into a local array and taken over once the filer reports no error, so a
  // broken list doesn't replace the one held.
  KyDbObjectIdArray ids(count);
  for (KyDbObjectId& id : ids)
    filer->readHardPointerId(&id);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mObjectIds = std::move(ids);
  return Kymo::eOk;
}

Kymo::ErrorStatus Qor2dSectionHatchRegion::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "Qor2dSectionHatchRegion", kCurrentVersion,
                               [&] { return QorImpObj::dxfOutFields(filer); });
}

Kymo::ErrorStatus Qor2dSectionHatchRegion::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "Qor2dSectionHatchRegion", kCurrentVersion,
      [&] { return QorImpObj::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

// --- implementation object ------------------------------------------------

QorImp2dSection::QorImp2dSection()
{
  nameSectionArray(mVertices, kVerticesName, this);
  // Empty places are allowed among the vertices, so a vertex taken from the list has to be checked
  // before use. No such permission is given to the groups and regions.
  mVertices.setAllowsNulls(true);
  nameSectionArray(mGroups, kGroupsName, this);
  nameSectionArray(mHatchRegions, kHatchRegionsName, this);
}

QorImp2dSection::~QorImp2dSection() = default;

// Null for an index out of range or a member that isn't a group, so loops over the groups test the
// result. A const section still hands out a changeable group.
Qor2dSectionSegmentGroup* QorImp2dSection::groupAt(int index) const
{
  if (index < 0 || index >= mGroups.count())
    return nullptr;
  return Qor2dSectionSegmentGroup::cast(const_cast<QorImpObj*>(mGroups.at(index)));
}

// Makes the outline group on first use, with this section as its parent, and afterwards returns
// the same one. A section without outline lines keeps none, and callers test mOutline for that.
Qor2dSectionSegmentGroup& QorImp2dSection::ensureOutlineGroup()
{
  if (!mOutline) {
    mOutline = std::make_unique<Qor2dSectionSegmentGroup>();
    mOutline->setParentImp(this);
  }
  return *mOutline;
}

// Ownership passes to the section, and the parent link is renewed with each new profile. Null
// clears it.
void QorImp2dSection::setProfile(std::unique_ptr<QorGeProfile> profile)
{
  mProfile = std::move(profile);
  if (mProfile)
    mProfile->setParentImp(this);
}

// Numbers the segments from 2 upwards: first the surface and section lists of every group, then
// every group's line work, then the outline. If group A has one surface segment and two of line
// work, group B one section segment and the outline one line, A's surface gets 2, B's section 3,
// A's line work 4 and 5, and the outline 6. Changing this order renumbers the segments for
// everything that looks them up by marker.
void QorImp2dSection::forEachSegmentInMarkerOrder(
    const std::function<void(QorSectionSegment&, std::int64_t)>& visit) const
{
  std::int64_t marker = 1;
  auto visitList = [&](const QorImpArray& list) {
    for (int i = 0; i < list.count(); ++i)
      if (QorSectionSegment* segment = Qor2dSectionSegmentGroup::segmentAt(list, i))
        visit(*segment, ++marker);
      else
        ++marker;
  };
  for (int g = 0; g < mGroups.count(); ++g)
    if (const Qor2dSectionSegmentGroup* group = groupAt(g)) {
      visitList(group->list(QorSectionList::eSurface));
      visitList(group->list(QorSectionList::eSection));
    }
  // Line work needs a second pass over the groups, because its markers come after the cut segments
  // of all groups.
  for (int g = 0; g < mGroups.count(); ++g)
    if (const Qor2dSectionSegmentGroup* group = groupAt(g))
      visitList(group->list(QorSectionList::eLinework));
  if (mOutline)
    visitList(mOutline->list(QorSectionList::eLinework));
}

int QorImp2dSection::segmentCount() const
{
  // Of the outline group just the line work counts, as in the marker walk.
  int count = mOutline ? mOutline->lineworkCount() : 0;
  for (int g = 0; g < mGroups.count(); ++g)
    if (const Qor2dSectionSegmentGroup* group = groupAt(g))
      count += group->segmentCount();
  return count;
}

// An edit object holds one segment of interest, so it answers with that one whatever the marker.
// Otherwise the marker is found by walking the whole numbering, and null means that no segment has
// it.
QorSectionSegment* QorImp2dSection::segmentAtMarker(std::int64_t marker) const
{
  if (isLineworkEdit())
    return editedSegment();
  QorSectionSegment* found = nullptr;
  // Numbering starts at 2, so the walk is spared for 1 and below.
  if (marker > 1)
    forEachSegmentInMarkerOrder([&](QorSectionSegment& segment, std::int64_t at) {
      if (at == marker)
        found = &segment;
    });
  return found;
}

// The first line work segment of an edit object, or null when this is an ordinary section or the
// list is empty.
QorSectionSegment* QorImp2dSection::editedSegment() const
{
  if (!isLineworkEdit())
    return nullptr;
  // The outline group is preferred. Without one the first group is used, which is also where
  // qdfInOldLinework() puts the segments of older files.
  const Qor2dSectionSegmentGroup* group = mOutline ? mOutline.get() : groupAt(0);
  return group ? Qor2dSectionSegmentGroup::segmentAt(group->list(QorSectionList::eLinework), 0)
               : nullptr;
}

Kymo::ErrorStatus QorImp2dSection::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImp2dSection::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpGeo::copyFrom(other); es != Kymo::eOk)
    return es;
  for (auto [array, from] :
       {std::pair{&mVertices, &source->mVertices}, std::pair{&mGroups, &source->mGroups},
        std::pair{&mHatchRegions, &source->mHatchRegions}})
    if (auto es = array->copyFrom(from); es != Kymo::eOk)
      return es;
  mStyleId = source->mStyleId;
  mRelatedId = source->mRelatedId;
  mEditedMarker = source->mEditedMarker;
  mFlags = source->mFlags;
  // Goes through setProfile() so that the copy's parent is this section and not the source.
  setProfile(copyOfProfile(source->mProfile.get()));
  // The old outline goes first: a source without one leaves none here, and a source with one is
  // copied into a fresh group.
  mOutline.reset();
  if (source->mOutline)
    return ensureOutlineGroup().copyFrom(source->mOutline.get());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImp2dSection::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGeo::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version, style, related object and flags come first in both the older and the current
  // layout, so qdfInFields() can read them before it picks a reader for the rest.
  filer->writeInt16(kCurrentVersion);
  filer->writeHardPointerId(mStyleId);
  filer->writeSoftPointerId(mRelatedId);
  filer->writeUInt16(mFlags);
  if (auto es = mGroups.qdfOutFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfOutSubObject(filer, mProfile.get(), kCurrentVersion); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfOutSubObject(filer, mOutline.get(), kCurrentVersion); es != Kymo::eOk)
    return es;
  if (auto es = mHatchRegions.qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The marker is in the file just for edit objects. The reader decides by the same flag, which
  // was written above, whether to expect it.
  if (isLineworkEdit())
    filer->writeUInt32(mEditedMarker);
  return filer->filerStatus();
}

// The groups, profile, outline, regions and marker of version 40, each
// taken only once the whole record has read.
Kymo::ErrorStatus QorImp2dSection::qdfInOwned(KyDbQdfFiler* filer, std::int16_t version)
{
  // Everything is read into locals with the same names and parent as the members, so a failure
  // further down can return without having touched the held data.
  QorImpArray groups, regions;
  nameSectionArray(groups, kGroupsName, this);
  nameSectionArray(regions, kHatchRegionsName, this);
  std::unique_ptr<QorGeProfile> profile;
  std::unique_ptr<Qor2dSectionSegmentGroup> outline;
  std::uint32_t marker = 0;
  if (auto es = groups.qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfInSubObject(filer, this, profile, version); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfInSubObject(filer, this, outline, version); es != Kymo::eOk)
    return es;
  if (auto es = regions.qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Tests the flags of the record being read, which qdfInFields() has put into mFlags before
  // calling. With the old flags the marker could be missed, or looked for where there is none.
  if ((mFlags & kLineworkEdit) != 0 && filer->readUInt32(&marker) != Kymo::eOk)
    return filer->filerStatus();
  // The last read is behind, and from here on the locals replace the held groups, regions,
  // profile, outline and marker together.
  std::vector<std::unique_ptr<QorImpObj>> members;
  groups.detachAll(members);
  qorReplaceArrayMembers(mGroups, std::move(members));
  regions.detachAll(members);
  qorReplaceArrayMembers(mHatchRegions, std::move(members));
  setProfile(std::move(profile));
  mOutline = std::move(outline);
  if (mOutline)
    mOutline->setParentImp(this);
  mEditedMarker = marker;
  return Kymo::eOk;
}

// Older files give every point as a vertex and the segments their indices:
// the segments take their points and go into one group's line work.
Kymo::ErrorStatus QorImp2dSection::qdfInOldLinework(KyDbQdfFiler* filer, std::int16_t)
{
  QorImpArray vertices, segments;
  nameSectionArray(vertices, kVerticesName, this);
  // Older vertex lists may have empty places, as mVertices may.
  vertices.setAllowsNulls(true);
  nameSectionArray(segments, kOldSegmentsName, this);
  if (auto es = vertices.qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = segments.qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Gives null for an index outside the list, so the loop below can refuse it. With three vertices
  // the indices 0 to 2 are in range and 3 is not.
  auto pointAt = [&](std::int32_t index) -> const QorSectionVertex* {
    return index >= 0 && index < vertices.count() ? QorSectionVertex::cast(vertices.at(index))
                                                  : nullptr;
  };
  for (int i = 0; i < segments.count(); ++i) {
    auto* segment = QorSectionSegment::cast(segments.at(i));
    const QorSectionVertex* start = segment ? pointAt(segment->oldStartIndex()) : nullptr;
    const QorSectionVertex* end = segment ? pointAt(segment->oldEndIndex()) : nullptr;
    // One unusable member or index fails the whole record, since a segment without both points
    // can't be placed. Nothing held has been changed at this stage.
    if (!start || !end)
      return qorQdfFail(filer, Kymo::eInvalidInput, "2d section: vertex index out of range");
    segment->setStartPoint(start->point());
    segment->setEndPoint(end->point());
    // The points are now in the segment, so the indices into the temporary vertex list have done
    // their work.
    segment->setOldIndices(0, 0);
  }
  auto group = std::make_unique<Qor2dSectionSegmentGroup>();
  std::vector<std::unique_ptr<QorImpObj>> members;
  segments.detachAll(members);
  // The segments enter the group's line work list, so segmentKind() reports them as line work.
  qorReplaceArrayMembers(group->list(QorSectionList::eLinework), std::move(members));
  // The older layout has no outline, profile or regions, so those held are cleared along with the
  // vertices and groups. What remains is the one group appended below.
  mOutline.reset();
  mProfile.reset();
  mVertices.removeAll();
  mHatchRegions.removeAll();
  mGroups.removeAll();
  mEditedMarker = 0;
  return mGroups.append(std::move(group));
}

// Reads the common head into locals and leaves the rest to the reader for the version found. The
// style, the related object and the version are stored after that reader succeeds.
Kymo::ErrorStatus QorImp2dSection::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGeo::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = readLevel(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  KyDbObjectId style, related;
  std::uint16_t flags = 0;
  filer->readHardPointerId(&style);
  filer->readSoftPointerId(&related);
  filer->readUInt16(&flags);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // The readers called next look at mFlags, so the new flags must be in place already. The old
  // ones are kept to be put back if the read fails.
  const std::uint16_t heldFlags = mFlags;
  mFlags = flags;
  const Kymo::ErrorStatus es =
      version < kCurrentVersion ? qdfInOldLinework(filer, version) : qdfInOwned(filer, version);
  if (es != Kymo::eOk) {
    mFlags = heldFlags;
    return es;
  }
  setVersion(version);
  mStyleId = style;
  mRelatedId = related;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImp2dSection::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpGeo::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImp2dSection", kCurrentVersion);
  // A null id is left out altogether, so a reader gets no group for it and keeps the value it
  // already had.
  if (!mStyleId.isNull())
    filer->writeObjectId(kSectionStyleGroup, mStyleId);
  if (!mRelatedId.isNull())
    filer->writeObjectId(kRelatedGroup, mRelatedId);
  filer->writeInt16(kFlagsGroup, static_cast<std::int16_t>(mFlags));
  // The vertices come before the groups, and both are written as nested sub-objects, which
  // dxfInFields() recognises by their brackets.
  if (auto es = mVertices.dxfOutSubObjects(filer); es != Kymo::eOk)
    return es;
  return mGroups.dxfOutSubObjects(filer);
}

// The groups written after the vertices carry no points; they are read past
// and dropped, so the line work held stays.
Kymo::ErrorStatus QorImp2dSection::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpGeo::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImp2dSection", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Takes the groups so that their items are consumed in order; it is destroyed at the end of the
  // function with all it has read.
  QorImpArray droppedGroups;
  nameSectionArray(droppedGroups, kGroupsName, this);
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case kSectionStyleGroup:
      mStyleId = item.asObjectId();
      return true;
    case kRelatedGroup:
      mRelatedId = item.asObjectId();
      return true;
    case kFlagsGroup:
      mFlags = static_cast<std::uint16_t>(item.asInt());
      return true;
    default:
      // The vertices are tried first and the dropped groups next. If neither claims the item,
      // false is returned, as for any code the section doesn't know.
      return qorDxfInArrayIfBracketed(filer, item, mVertices, arrayStatus) ||
             qorDxfInArrayIfBracketed(filer, item, droppedGroups, arrayStatus);
    }
  });
  // The lambda can only say whether it took an item, so an error inside an array is carried out in
  // arrayStatus. It goes before the status of the group reader.
  return arrayStatus != Kymo::eOk ? arrayStatus : es;
}

// Checks the style and the related object, then audits the vertices, groups and regions. Without
// an owning entity there is nothing to check references against, and just the base is audited.
Kymo::ErrorStatus QorImp2dSection::audit(KyDbAuditInfo* info)
{
  QorImpGeo::audit(info);
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner)
    return Kymo::eOk;
  // A bad style is reported and counted even when it can't be repaired. It counts as fixed when
  // fixing is asked for and write access is given, and is then replaced by the drawing's default
  // section style.
  if (auto es =
          qorValidateObjectReference(owner, mStyleId, QorDb2dSectionStyle::desc(), false, false);
      es != Kymo::eOk && info) {
    std::string name;
    qorClassDisplayName(QorDb2dSectionStyle::desc(), name);
    qorPrintAuditError(info, owner, name.c_str(), qorErrorStatusText(es).c_str(), "", "");
    info->errorsFound(1);
    if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
      mStyleId = defaultSectionStyleId(owner->database());
      info->errorsFixed(1);
    }
  }
  const Kymo::ErrorStatus related =
      qorValidateEntityReference(owner, mRelatedId, KyDbEntity::desc(), true, false);
  if (related != Kymo::eOk && info) {
    qorPrintAuditError(info, owner, qorCoreMessage(kRelatedAuditName).c_str(),
                       qorErrorStatusText(related).c_str(), "", "");
    info->errorsFound(1);
    if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
      // A related object has no default to fall back on, so the repair clears it and marks the
      // owner's references as changed.
      mRelatedId = KyDbObjectId();
      setOwnerReferencesChanged();
      info->errorsFixed(1);
    }
  }
  for (QorImpArray* array : {&mVertices, &mGroups, &mHatchRegions})
    array->audit(info);
  return related;
}

void QorImp2dSection::getReferences(QorObjReferenceMap& map) const
{
  QorImpGeo::getReferences(map);
  map.addDisplayReference(mStyleId);
  // An edit object shows on its section, which finds it among those that
  // show on it; an ordinary section follows its source object.
  if (isLineworkEdit())
    map.addDisplayReference(mRelatedId);
  else if (!mRelatedId.isNull())
    map.addLocationReference(mRelatedId);
  // The groups add the references they hold themselves, in addition to the section's own.
  mGroups.getReferences(map);
}

int QorImp2dSection::purgeReferences(int& count, void* arg)
{
  if (const int base = QorImpGeo::purgeReferences(count, arg); base != 0)
    return base;
  // Without an argument nothing is changed: the call just answers whether the related object is
  // missing, by asking for removal when it is null.
  if (!arg)
    return mRelatedId.isNull() ? Kymo::eRemoveSubObject : 0;
  auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner)
    return Kymo::eRemoveSubObject;
  // An edit object cannot do without its section: it is never cleared.
  if (isLineworkEdit() ||
      qorValidateEntityReference(owner, mRelatedId, nullptr, true, false) == Kymo::eOk)
    return 0;
  // The owner may already be open for write, which is as good as a successful upgrade. With any
  // other failure the reference stays and isn't counted.
  if (const Kymo::ErrorStatus es = owner->upgradeOpen();
      es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
    return 0;
  mRelatedId = KyDbObjectId();
  ++count;
  return 0;
}

void QorImp2dSection::describe(QorDesc& list) const
{
  QorImpGeo::describe(list);
  list.addDictRecord(qorCoreLabel(kSectionStyleLabel, "Style"), mStyleId, false);
  // The related object is listed when there is one, whereas the style and the number of segments
  // are listed in any case.
  if (!mRelatedId.isNull())
    list.addEntity(qorCoreLabel(kRelatedObjectLabel, "Clip volume"), mRelatedId);
  list.addInteger(qorCoreLabel(kSegmentCountLabel, "Segments"), segmentCount());
}

void QorImp2dSection::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpGeo::setDatabaseDefaults(database);
  // A style already chosen is kept; the drawing's default fills in for a null one.
  if (mStyleId.isNull())
    mStyleId = defaultSectionStyleId(database);
}

Kymo::ErrorStatus QorImp2dSection::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = mGroups.scaleBy(scale); es != Kymo::eOk)
    return es;
  if (mOutline)
    if (auto es = mOutline->scaleBy(scale); es != Kymo::eOk)
      return es;
  if (auto es = mHatchRegions.scaleBy(scale); es != Kymo::eOk)
    return es;
  // As in a hatch region, the profile takes the factors without their signs, while the segments
  // above take them with their signs.
  return mProfile ? mProfile->scaleBy(std::abs(scale.scale.sx), std::abs(scale.scale.sy))
                  : Kymo::eOk;
}

Kymo::ErrorStatus QorImp2dSection::styleId(KyDbObjectId& id) const
{
  id = mStyleId;
  return Kymo::eOk;
}

// Gives a world line for a segment's marker. Numbers up to 1, unknown markers and segments whose
// ends coincide go to the base instead, so no line of zero length is made.
std::unique_ptr<KyDbEntity> QorImp2dSection::createSubentity(int index, int type) const
{
  const QorSectionSegment* segment = index > 1 ? segmentAtMarker(index) : nullptr;
  if (!segment || segment->startPoint().isEqualTo(segment->endPoint()))
    return QorImpGeo::createSubentity(index, type);
  const KyGeMatrix3d toWorld = ecs();
  const auto world = [&](const KyGePoint2d& point) {
    // Segment points lie in the section's plane, so they get z 0 before the section's coordinate
    // system places them in the world.
    KyGePoint3d placed(point.x, point.y, 0);
    return placed.transformBy(toWorld);
  };
  return std::make_unique<KyDbLine>(world(segment->startPoint()), world(segment->endPoint()));
}

// An edit object keeps its place: the move is skipped and still reported as done, so moving it
// along with other objects raises no error. setLocation(), setNormal() and setRotation() below
// follow the same rule, and one that stopped doing so would let the edit object drift off.
Kymo::ErrorStatus QorImp2dSection::transformBy(const KyGeMatrix3d& matrix)
{
  return isLineworkEdit() ? Kymo::eOk : QorImpGeo::transformBy(matrix);
}

Kymo::ErrorStatus QorImp2dSection::setLocation(const KyGePoint3d& point)
{
  return isLineworkEdit() ? Kymo::eOk : QorImpGeo::setLocation(point);
}

Kymo::ErrorStatus QorImp2dSection::setNormal(const KyGeVector3d& normal)
{
  return isLineworkEdit() ? Kymo::eOk : QorImpGeo::setNormal(normal);
}

Kymo::ErrorStatus QorImp2dSection::setRotation(double angle)
{
  return isLineworkEdit() ? Kymo::eOk : QorImpGeo::setRotation(angle);
}

// --- entity ---------------------------------------------------------------

QorDb2dSection::QorDb2dSection() : QorDbGeo(true)
{
  setImp(std::make_unique<QorImp2dSection>());
}

// Unlike the default constructor, this one installs no QorImp2dSection. One has to be set before a
// method that goes through imp2d() is called.
QorDb2dSection::QorDb2dSection(bool) : QorDbGeo(true) {}

std::string& QorDb2dSection::defaultLayerKey(std::string& key) const
{
  // The key is written to the caller's string, and the same string is returned by reference.
  key = "SECT";
  return key;
}

KyDbObjectId QorDb2dSection::styleId() const
{
  assertReadEnabled();
  return imp2d()->styleObjectId();
}

Kymo::ErrorStatus QorDb2dSection::setStyleId(KyDbObjectId id)
{
  // A null style is refused. Setting the style already held succeeds without needing write access.
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == styleId())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  imp2d()->setStyleObjectId(id);
  // getReferences() reports the style, so the owner is told that its references have changed.
  imp2d()->setOwnerReferencesChanged();
  return Kymo::eOk;
}

// One stored id serves two purposes: for an ordinary section it is the source, for an edit object
// the section it belongs to. sourceId() and parentSectionId() each give null in the other's case,
// so the two are not mixed up.
KyDbObjectId QorDb2dSection::sourceId() const
{
  return isLineworkEdit() ? KyDbObjectId() : imp2d()->relatedId();
}

Kymo::ErrorStatus QorDb2dSection::setSourceId(KyDbObjectId id)
{
  // Refused for an edit object, because it would overwrite the id of its parent section.
  if (isLineworkEdit())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  imp2d()->setRelatedId(id);
  return Kymo::eOk;
}

KyDbObjectId QorDb2dSection::parentSectionId() const
{
  return isLineworkEdit() ? imp2d()->relatedId() : KyDbObjectId();
}

// The counterpart of setSourceId() for edit objects. An id that is already set needs no write
// access, and a new one marks the references as changed, since the edit object is displayed
// through its section.
Kymo::ErrorStatus QorDb2dSection::setParentSectionId(KyDbObjectId id)
{
  if (!isLineworkEdit())
    return Kymo::eInvalidInput;
  if (id == imp2d()->relatedId())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  imp2d()->setRelatedId(id);
  imp2d()->setOwnerReferencesChanged();
  return Kymo::eOk;
}

bool QorDb2dSection::carriesEdits() const
{
  assertReadEnabled();
  return (imp2d()->flags() & QorImp2dSection::kCarriesEdits) != 0;
}

Kymo::ErrorStatus QorDb2dSection::setCarriesEdits(bool on)
{
  // Asks for write access even when the flag already has the wanted value, unlike setOutOfDate().
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::uint16_t flags = imp2d()->flags();
  imp2d()->setFlags(on ? (flags | QorImp2dSection::kCarriesEdits)
                       : (flags & ~QorImp2dSection::kCarriesEdits));
  return Kymo::eOk;
}

bool QorDb2dSection::isOutOfDate() const
{
  assertReadEnabled();
  return (imp2d()->flags() & QorImp2dSection::kOutOfDate) != 0;
}

Kymo::ErrorStatus QorDb2dSection::setOutOfDate(bool on)
{
  // Returning early for an unchanged flag lets a section open just for read be asked again without
  // an error.
  if (on == isOutOfDate())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::uint16_t flags = imp2d()->flags();
  imp2d()->setFlags(on ? (flags | QorImp2dSection::kOutOfDate)
                       : (flags & ~QorImp2dSection::kOutOfDate));
  return Kymo::eOk;
}

// Marks the section as out of date when its own source volume reports a change. Messages of other
// kinds or senders, and those reaching a section that is already marked or erased, go to the base.
// The null check on the sender's id matters because sourceId() is null for edit objects and would
// otherwise equal the id of a volume not yet in a drawing.
Kymo::ErrorStatus QorDb2dSection::message(const KyDbObject* sender, int messageKind,
                                          int relationKind)
{
  const bool fromVolume = QorDbClipVol::cast(sender) && !sender->objectId().isNull() &&
                          sender->objectId() == sourceId();
  if (!fromVolume || messageKind != QorDbClipVol::kChanged || isOutOfDate() || isErased())
    return QorDbGeo::message(sender, messageKind, relationKind);
  // Told while open for read by the relation graph: marked for this once.
  const bool upgraded = !isWriteEnabled();
  if (upgraded && upgradeOpen() != Kymo::eOk)
    return Kymo::eOk;
  setOutOfDate(true);
  // Access is lowered again only if it was raised here, so a caller that had the section open for
  // write keeps it that way.
  if (upgraded)
    downgradeOpen();
  return Kymo::eOk;
}

bool QorDb2dSection::isLineworkEdit() const
{
  assertReadEnabled();
  return imp2d()->isLineworkEdit();
}

// The flag also changes what the related id means, see sourceId(). When the state stays the same
// the call returns before the marker is stored, so a new marker is taken only along with a change
// of state.
Kymo::ErrorStatus QorDb2dSection::setLineworkEdit(bool on, std::uint32_t marker)
{
  if (on == isLineworkEdit())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::uint16_t flags = imp2d()->flags();
  imp2d()->setFlags(on ? (flags | QorImp2dSection::kLineworkEdit)
                       : (flags & ~QorImp2dSection::kLineworkEdit));
  imp2d()->setEditedMarker(marker);
  return Kymo::eOk;
}

std::uint32_t QorDb2dSection::editedMarker() const
{
  assertReadEnabled();
  return imp2d()->editedMarker();
}

// Moves the two ends of an edit object, which are its vertices 0 and 1; without both of them the
// call is refused. The world points are brought into the section's own coordinates and their z is
// dropped.
Kymo::ErrorStatus QorDb2dSection::setEditEndPoints(const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (!isLineworkEdit() || vertexCount() < 2 || !vertexAt(0) || !vertexAt(1))
    return Kymo::eInvalidInput;
  KyGePoint3d start = from, end = to;
  start.transformBy(imp2d()->inverseEcs());
  end.transformBy(imp2d()->inverseEcs());
  const KyGePoint2d start2d(start.x, start.y), end2d(end.x, end.y);
  // Compared after z is gone, so points that differ just along the normal are refused too. In a
  // section lying in the world's xy plane, (1, 2, 0) and (1, 2, 5) both become (1, 2). The test
  // comes before write access is asked for, so a refusal changes nothing.
  if (start2d.isEqualTo(end2d))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  vertexAt(0)->setPoint(start2d);
  return vertexAt(1)->setPoint(end2d);
}

const QorGeProfile* QorDb2dSection::profile() const
{
  assertReadEnabled();
  return imp2d()->profile();
}

Kymo::ErrorStatus QorDb2dSection::setProfile(std::unique_ptr<QorGeProfile> profile)
{
  // Write access is checked here because the implementation's setProfile() doesn't ask for it.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  imp2d()->setProfile(std::move(profile));
  return Kymo::eOk;
}

int QorDb2dSection::vertexCount() const
{
  assertReadEnabled();
  return imp2d()->vertices().count();
}

// Null for an index out of range; an empty place inside the range is possible too, so callers test
// the result.
QorSectionVertex* QorDb2dSection::vertexAt(int index)
{
  QorImpArray& vertices = imp2d()->vertices();
  return index >= 0 && index < vertices.count() ? QorSectionVertex::cast(vertices.at(index))
                                                : nullptr;
}

int QorDb2dSection::groupCount() const
{
  assertReadEnabled();
  return imp2d()->groups().count();
}

Qor2dSectionSegmentGroup* QorDb2dSection::groupAt(int index)
{
  return imp2d()->groupAt(index);
}

Qor2dSectionSegmentGroup* QorDb2dSection::outlineGroup()
{
  return imp2d()->outlineGroup();
}

int QorDb2dSection::segmentCount() const
{
  assertReadEnabled();
  return imp2d()->segmentCount();
}

QorSectionSegment* QorDb2dSection::segmentAtMarker(std::int64_t marker)
{
  return imp2d()->segmentAtMarker(marker);
}

QorSectionSegment* QorDb2dSection::editedSegment()
{
  return imp2d()->editedSegment();
}

Kymo::ErrorStatus QorDb2dSection::addSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                                             KyDbObjectId sourceId, int kind,
                                             std::uint16_t customComponent, QorSectionList list,
                                             bool added, bool modified)
{
  // Write access is settled before the work is passed to the implementation; the other methods
  // below that change line work begin in the same way.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->addSegment(start, end, sourceId, kind, customComponent, list, added, modified);
}

Kymo::ErrorStatus QorDb2dSection::applyEditSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                                                   std::uint16_t component, KyDbObjectId sourceId,
                                                   QorSectionList list, bool exact)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->applyEditSegment(start, end, component, sourceId, list, exact);
}

Kymo::ErrorStatus QorDb2dSection::moveSegment(QorSectionSegment& segment, std::uint16_t component,
                                              KyDbObjectId sourceId, QorSectionList list)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->moveSegment(segment, component, sourceId, list);
}

Kymo::ErrorStatus QorDb2dSection::purgeUneditedSegments()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->purgeUneditedSegments();
}

bool QorDb2dSection::hasEditedSegments() const
{
  assertReadEnabled();
  return imp2d()->hasEditedSegments();
}

Kymo::ErrorStatus QorDb2dSection::transferEdits(QorDb2dSection& oldSection, bool reserved,
                                                bool transferEdited, bool removeTransferred)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->transferEdits(*oldSection.imp2d(), reserved, transferEdited, removeTransferred);
}

Kymo::ErrorStatus QorDb2dSection::clearLineWork()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->clearLineWork();
}

int QorDb2dSection::hatchRegionCount() const
{
  assertReadEnabled();
  return imp2d()->hatchRegions().count();
}

Qor2dSectionHatchRegion* QorDb2dSection::hatchRegionAt(int index)
{
  QorImpArray& regions = imp2d()->hatchRegions();
  return index >= 0 && index < regions.count() ? Qor2dSectionHatchRegion::cast(regions.at(index))
                                               : nullptr;
}

// Takes the region over and numbers it one above the last in the list: after a last region 4 comes
// 5, and the first of an empty list gets 1. The numbers of the other regions don't change, but the
// number of a removed last region is given out again.
Kymo::ErrorStatus QorDb2dSection::addHatchRegion(std::unique_ptr<Qor2dSectionHatchRegion> region)
{
  if (!region)
    return Kymo::eNullPtr;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // With no regions the index is -1, for which hatchRegionAt() gives null.
  const Qor2dSectionHatchRegion* last = hatchRegionAt(hatchRegionCount() - 1);
  region->setNumber(static_cast<std::uint16_t>(last ? last->number() + 1 : 1));
  return imp2d()->hatchRegions().append(std::move(region));
}

Kymo::ErrorStatus QorDb2dSection::removeHatchRegionAt(int index)
{
  if (index < 0 || index >= hatchRegionCount())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return imp2d()->hatchRegions().removeAt(index);
}

// Looks for the region's number and not its position. The two part as soon as a region is removed:
// without the first of regions 1, 2 and 3, number 3 stands at index 1.
Kymo::ErrorStatus QorDb2dSection::removeHatchRegion(std::uint16_t number)
{
  for (int i = 0; i < hatchRegionCount(); ++i)
    if (const Qor2dSectionHatchRegion* region = hatchRegionAt(i);
        region && region->number() == number)
      return removeHatchRegionAt(i);
  return Kymo::eInvalidInput;
}

Qor2dSectionHatchRegion* QorDb2dSection::hatchRegionByNumber(std::uint16_t number)
{
  // The first region with the number wins; null means that there is none.
  for (int i = 0; i < hatchRegionCount(); ++i)
    if (Qor2dSectionHatchRegion* region = hatchRegionAt(i); region && region->number() == number)
      return region;
  return nullptr;
}

Kymo::ErrorStatus QorDb2dSection::open(QorDb2dSection*& section, KyDbObjectId id, KyDbOpenMode mode,
                                       bool openErased)
{
  return qorOpenFamilyObject(section, id, mode, openErased);
}

// The section's own data is filed by QorImp2dSection above, so new fields belong in its filing
// methods.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDb2dSection, QorDbGeo)
