// QorDbSpace.cpp - the space's outline, heights, style and links, their
// refusals, filing and listing.
#include "QorDbSpace.h"

#include <algorithm>
#include <cmath>

#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorGeSegment2d.h"
#include "QorObjReferenceMap.h"
#include "QorSpaceAutomation.h"

// Keeps a space's outline, heights, style and links in mData, which the setters alter through
// change() once write access is granted. Outlines pass through qorSpaceOutlineOf, which copies the
// rings, orients them by nesting and rejects a result that encloses no area; area, length, width
// and the outer ring are then read from the stored profile. Interference objects are also reported
// as display references, so changes to them flag the references. audit counts references that are
// lost and, when told to fix, resets or drops them.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbSpace, QorDbGeo, 893, "QOR_SPACE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbSpace, QorDbGeo)

Kymo::ErrorStatus qorOpenSpace(QorDbSpace*& space, KyDbObjectId id, KyDbOpenMode mode,
                               bool openErased)
{
  return QorDbSpace::open(space, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenConstSpace(const QorDbSpace*& space, KyDbObjectId id, bool openErased)
{
  // Opening fills a non-const pointer, so a local receives the object and is then handed on as
  // const.
  QorDbSpace* opened = nullptr;
  const Kymo::ErrorStatus es = QorDbSpace::open(opened, id, KyDbOpenMode::eForRead, openErased);
  space = opened;
  return es;
}

namespace {

std::unique_ptr<QorGeProfile> copyOfSpaceProfile(const QorGeProfile* profile)
{
  if (!profile)
    return nullptr;
  auto copy = std::make_unique<QorGeProfile>();
  copy->appendRingCopies(*profile);
  return copy;
}

bool sameSpaceRing(const QorGeRing& a, const QorGeRing& b)
{
  if (a.numSegments() != b.numSegments())
    return false;
  // Segments are paired by index, so the same shape started at another corner counts as different.
  for (int i = 0; i < a.numSegments(); ++i) {
    const QorGeSegment2d& p = *a.segmentAt(i);
    const QorGeSegment2d& q = *b.segmentAt(i);
    // The bulge matters because arcs can share both end points: 0 is a straight line, 1 a half
    // circle.
    if (p.startPoint() != q.startPoint() || p.endPoint() != q.endPoint() || p.bulge() != q.bulge())
      return false;
  }
  return true;
}

bool sameSpaceProfile(const QorGeProfile* a, const QorGeProfile* b)
{
  // With one or both missing, the pointers are equal only when both are null.
  if (!a || !b)
    return a == b;
  if (a->numRings() != b->numRings())
    return false;
  for (int i = 0; i < a->numRings(); ++i)
    if (!sameSpaceRing(*a->ringAt(i), *b->ringAt(i)))
      return false;
  return true;
}

bool isSpaceLength(double value)
{
  // Zero is accepted, for a space with no floor or ceiling thickness; the space's own height is
  // checked separately and must be above 0.
  return std::isfinite(value) && value >= 0.0;
}

/// Rings inside an odd number of others are holes.
void orientByNesting(QorGeProfile& profile)
{
  const int count = profile.numRings();
  // For three rings nested in each other the depths are 0, 1 and 2, which gives orientations 0, 1
  // and 0: outline, hole, and an island inside the hole.
  std::vector<int> depth(std::size_t(count), 0);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j)
      if (i != j && profile.ringAt(i)->isInsideRing(*profile.ringAt(j)))
        ++depth[std::size_t(i)];
  for (int i = 0; i < count; ++i)
    profile.ringAt(i)->setOrientation(depth[std::size_t(i)] % 2);
  // The rings were changed directly, behind the profile's back, so its extents have to be marked.
  profile.markExtentsStale();
}

bool isSpaceOutline(const QorGeProfile& profile)
{
  return profile.numRings() > 0 && profile.isValid(false) && profile.area() > 0.0;
}

} // namespace

// Returns a new profile the caller owns, or null when the rings make no outline; the argument
// itself is never reoriented.
std::unique_ptr<QorGeProfile> qorSpaceOutlineOf(const QorGeProfile& profile)
{
  if (profile.numRings() == 0 || !profile.isValid(false))
    return nullptr;
  std::unique_ptr<QorGeProfile> outline = copyOfSpaceProfile(&profile);
  orientByNesting(*outline);
  // Without std::move the conditional operator would have to copy the unique_ptr, which does not
  // compile.
  return isSpaceOutline(*outline) ? std::move(outline) : nullptr;
}

// Written out because the profile is held by a unique_ptr: its rings are copied, so two data
// objects never share one. A field added to the struct has to be added here and in operator== as
// well.
QorSpaceData::QorSpaceData(const QorSpaceData& other)
    : profile(copyOfSpaceProfile(other.profile.get())), height(other.height),
      ceilingThickness(other.ceilingThickness), floorThickness(other.floorThickness),
      heightAboveCeiling(other.heightAboveCeiling), styleId(other.styleId),
      linkedId(other.linkedId), shapeOwnerId(other.shapeOwnerId), linkedIds(other.linkedIds),
      interferenceIds(other.interferenceIds)
{
}

QorSpaceData& QorSpaceData::operator=(const QorSpaceData& other)
{
  // The right side is a temporary, so the move assignment does the work; with no move assignment
  // declared this would call itself without end. The copy is finished before anything is replaced,
  // so a failure in it leaves the old data whole.
  if (this != &other)
    *this = QorSpaceData(other);
  return *this;
}

bool QorSpaceData::operator==(const QorSpaceData& other) const
{
  return sameSpaceProfile(profile.get(), other.profile.get()) && height == other.height &&
         ceilingThickness == other.ceilingThickness && floorThickness == other.floorThickness &&
         heightAboveCeiling == other.heightAboveCeiling && styleId == other.styleId &&
         linkedId == other.linkedId && shapeOwnerId == other.shapeOwnerId &&
         linkedIds == other.linkedIds && interferenceIds == other.interferenceIds;
}

bool QorSpaceData::isValid() const
{
  if (!std::isfinite(height) || height <= 0.0 || !isSpaceLength(ceilingThickness) ||
      !isSpaceLength(floorThickness) || !isSpaceLength(heightAboveCeiling))
    return false;
  // Having no outline is valid; one that is present must enclose an area.
  return !profile || isSpaceOutline(*profile);
}

QorDbSpace::QorDbSpace() = default;

// Runs apply only when the object may be written, so a refusal leaves mData untouched. apply has
// no way to report failure, so callers make their checks before they call this.
template <class Change> Kymo::ErrorStatus QorDbSpace::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

QorGeProfile* QorDbSpace::profile()
{
  // The caller edits the stored rings in place, hence the demand for write access; profileChanged
  // then checks and reorients them. Null means either no outline or no write access.
  if (!mData.profile || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  return mData.profile.get();
}

Kymo::ErrorStatus QorDbSpace::setProfile(const QorGeProfile& profile)
{
  std::unique_ptr<QorGeProfile> outline = qorSpaceOutlineOf(profile);
  if (!outline)
    return Kymo::eInvalidInput;
  return change([&] { mData.profile = std::move(outline); });
}

Kymo::ErrorStatus QorDbSpace::profileChanged()
{
  if (!mData.profile)
    return Kymo::eInvalidInput;
  std::unique_ptr<QorGeProfile> outline = qorSpaceOutlineOf(*mData.profile);
  if (!outline)
    return Kymo::eInvalidInput;
  // The edited profile is replaced by a checked copy, so pointers got earlier from profile() or
  // outerRing() are dead once this succeeds.
  return change([&] { mData.profile = std::move(outline); });
}

const QorGeRing* QorDbSpace::outerRing() const
{
  // Rests on the orientation given when the outline was stored, by which holes are told from outer
  // rings. Where several outer rings exist, the first in the profile is returned.
  for (int i = 0; mData.profile && i < mData.profile->numRings(); ++i)
    if (!mData.profile->ringAt(i)->isClockwise())
      return mData.profile->ringAt(i);
  return nullptr;
}

double QorDbSpace::area() const
{
  return mData.profile ? mData.profile->area() : 0.0;
}

double QorDbSpace::length() const
{
  if (!mData.profile || mData.profile->numRings() == 0)
    return 0.0;
  KyGePoint2d upperLeft, lowerRight;
  mData.profile->getExtents(upperLeft, lowerRight);
  // The corners are upper left and lower right, so x grows from the first to the second while y
  // falls: (0, 3000) and (4000, 0) give a length of 4000 and a width of 3000.
  return lowerRight.x - upperLeft.x;
}

double QorDbSpace::width() const
{
  if (!mData.profile || mData.profile->numRings() == 0)
    return 0.0;
  KyGePoint2d upperLeft, lowerRight;
  mData.profile->getExtents(upperLeft, lowerRight);
  return upperLeft.y - lowerRight.y;
}

Kymo::ErrorStatus QorDbSpace::setHeight(double height)
{
  // The finite test is needed for NaN, since NaN <= 0.0 is false and would pass the second test.
  if (!std::isfinite(height) || height <= 0.0)
    return Kymo::eInvalidInput;
  return change([&] { mData.height = height; });
}

Kymo::ErrorStatus QorDbSpace::setCeilingThickness(double thickness)
{
  if (!isSpaceLength(thickness))
    return Kymo::eInvalidInput;
  return change([&] { mData.ceilingThickness = thickness; });
}

Kymo::ErrorStatus QorDbSpace::setFloorThickness(double thickness)
{
  if (!isSpaceLength(thickness))
    return Kymo::eInvalidInput;
  return change([&] { mData.floorThickness = thickness; });
}

Kymo::ErrorStatus QorDbSpace::setHeightAboveCeiling(double height)
{
  if (!isSpaceLength(height))
    return Kymo::eInvalidInput;
  return change([&] { mData.heightAboveCeiling = height; });
}

Kymo::ErrorStatus QorDbSpace::setStyleId(KyDbObjectId id)
{
  // A space has to name a style, so null is turned away before the class is checked.
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (auto es = qorCheckNullOr<QorDbSpaceStyle>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.styleId = id; });
}

Kymo::ErrorStatus QorDbSpace::setLinkedId(KyDbObjectId id)
{
  // Null is accepted and clears the link.
  return change([&] { mData.linkedId = id; });
}

KyDbObjectId QorDbSpace::linkedIdAt(int index) const
{
  // An index out of range gives a null id, so callers can test the result instead of the index.
  return index >= 0 && index < linkedIdCount() ? mData.linkedIds[std::size_t(index)]
                                               : KyDbObjectId();
}

Kymo::ErrorStatus QorDbSpace::addLinkedId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (std::find(mData.linkedIds.begin(), mData.linkedIds.end(), id) != mData.linkedIds.end())
    return Kymo::eDuplicateKey;
  return change([&] { mData.linkedIds.push_back(id); });
}

Kymo::ErrorStatus QorDbSpace::removeLinkedId(int index)
{
  if (index < 0 || index >= linkedIdCount())
    return Kymo::eInvalidIndex;
  // Later ids move down by one, so a caller removing several by index should start from the
  // highest.
  return change([&] { mData.linkedIds.erase(mData.linkedIds.begin() + index); });
}

KyDbObjectId QorDbSpace::interferenceAt(int index) const
{
  return index >= 0 && index < interferenceCount() ? mData.interferenceIds[std::size_t(index)]
                                                   : KyDbObjectId();
}

namespace {

/// Spaces and boundaries make no footprint of a room: each would need the
/// other's floor first.
template <class Class> bool spaceIdIsOf(KyDbObjectId id)
{
  Class* object = nullptr;
  // Erased objects are opened too, so an erased space or boundary, which undo could bring back, is
  // still recognised. A failed open for whatever cause counts as another class.
  if (Class::open(object, id, KyDbOpenMode::eForRead, true) != Kymo::eOk)
    return false;
  object->close();
  return true;
}

} // namespace

Kymo::ErrorStatus QorDbSpace::addInterference(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == objectId())
    return Kymo::eInvalidInput;
  auto& ids = mData.interferenceIds;
  if (std::find(ids.begin(), ids.end(), id) != ids.end())
    return Kymo::eDuplicateKey;
  // The tests that need no opening come first; the objects are opened only for an id that is
  // neither null, the space itself nor already listed.
  if (spaceIdIsOf<QorDbSpace>(id) || spaceIdIsOf<QorDbSpaceBoundary>(id))
    return Kymo::eNotThatKindOfClass;
  const Kymo::ErrorStatus es = change([&] { ids.push_back(id); });
  // getReferences reports these ids, so the references are flagged, but only after the list has
  // really changed.
  if (es == Kymo::eOk)
    setReferencesChanged();
  return es;
}

Kymo::ErrorStatus QorDbSpace::removeInterference(KyDbObjectId id)
{
  auto& ids = mData.interferenceIds;
  const auto at = std::find(ids.begin(), ids.end(), id);
  if (at == ids.end())
    return Kymo::eKeyNotFound;
  // The iterator was found before change() runs, so nothing on the way to the erase may alter the
  // list.
  const Kymo::ErrorStatus es = change([&] { ids.erase(at); });
  if (es == Kymo::eOk)
    setReferencesChanged();
  return es;
}

void QorDbSpace::getReferences(QorObjReferenceMap& map) const
{
  QorDbGeo::getReferences(map);
  // Linked ids are not added here, which is why addLinkedId and removeLinkedId do not flag the
  // references.
  for (KyDbObjectId id : mData.interferenceIds)
    map.addDisplayReference(id);
}

Kymo::ErrorStatus QorDbSpace::setShapeOwnerId(KyDbObjectId id)
{
  return change([&] { mData.shapeOwnerId = id; });
}

Kymo::ErrorStatus QorDbSpace::getElevationRange(double& bottom, double& top) const
{
  const Kymo::ErrorStatus es = QorDbGeo::getElevationRange(bottom, top);
  // The range collapses to its bottom: 0 to 2700 from the base class becomes 0 to 0. On failure
  // the values stay as the base class left them.
  if (es == Kymo::eOk)
    top = bottom;
  return es;
}

void QorDbSpace::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  list.addText("Area", QorDbSpaceStyle::areaText(area(), database()));
  // Net area is listed only when interference objects exist.
  if (interferenceCount() > 0) {
    list.addInteger("Interference objects", interferenceCount());
    list.addText("Net area", QorDbSpaceStyle::areaText(netArea(), database()));
  }
  list.addLength("Length", length());
  list.addLength("Width", width());
  list.addLength("Height", mData.height);
  list.addLength("Ceiling thickness", mData.ceilingThickness);
  list.addLength("Floor thickness", mData.floorThickness);
  list.addLength("Height above ceiling", mData.heightAboveCeiling);
  list.addDictRecord("Style", mData.styleId, false);
  list.addInteger("Rings", mData.profile ? mData.profile->numRings() : 0);
  list.addInteger("Linked objects", linkedIdCount());
}

namespace {

bool isLostObject(KyDbObjectId id)
{
  return !id.isValid() || id.isErased();
}

/// True when the boundary is there and lists the space.
bool isOwnedBy(KyDbObjectId boundaryId, KyDbObjectId spaceId)
{
  QorDbSpaceBoundary* boundary = nullptr;
  if (qorOpenSpaceBoundary(boundary, boundaryId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  bool listed = false;
  // Stops at the first match; the boundary is closed below whether or not the space was found.
  for (int i = 0; i < boundary->spaceCount() && !listed; ++i)
    listed = boundary->spaceIdAt(i) == spaceId;
  boundary->close();
  return listed;
}

} // namespace

// What a space refers to can be erased or lost from a damaged file: its
// style would no longer name its schedule record, and a boundary that does
// not list it would keep its grips away for good.
Kymo::ErrorStatus QorDbSpace::audit(KyDbAuditInfo* info)
{
  if (auto es = QorDbGeo::audit(info); es != Kymo::eOk)
    return es;
  // Working in the first pass alone keeps the same loss from being counted again in later ones.
  if (!info || info->pass() != 1 || !database())
    return Kymo::eOk;
  QorDbSpaceStyle* style = nullptr;
  const bool styleLost =
      mData.styleId.isNull() ||
      qorOpenSpaceStyle(style, mData.styleId, KyDbOpenMode::eForRead) != Kymo::eOk;
  // The open is skipped for a null id and may fail for others, so style can still be null here.
  if (style)
    style->close();
  // A null link means there is none and is no error, so it is ruled out before the test for loss.
  const bool linkLost = !mData.linkedId.isNull() && isLostObject(mData.linkedId);
  const int linksLost =
      static_cast<int>(std::count_if(mData.linkedIds.begin(), mData.linkedIds.end(), isLostObject));
  const int interferencesLost = static_cast<int>(
      std::count_if(mData.interferenceIds.begin(), mData.interferenceIds.end(), isLostObject));
  const bool ownerLost = !mData.shapeOwnerId.isNull() && !isOwnedBy(mData.shapeOwnerId, objectId());
  // Each lost list entry counts by itself: a lost style, two lost linked ids and a lost owner make
  // 1 + 0 + 2 + 0 + 1 = 4.
  const int errors = (styleLost ? 1 : 0) + (linkLost ? 1 : 0) + linksLost + interferencesLost +
                     (ownerLost ? 1 : 0);
  if (errors == 0)
    return Kymo::eOk;
  info->errorsFound(errors);
  info->printError("Space", "lost style, linked or interference object or boundary",
                   "records of the drawing", "Standard, dropped, free");
  // Losses are reported even when nothing is to be fixed; the caller learns of them from info, as
  // the status stays eOk.
  if (!info->fixErrors() || assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  // From here mData is written directly, without change(), because write access was obtained just
  // above.
  if (QorDictSpaceStyle styles(database()); styleLost && styles.isValid())
    mData.styleId = styles.getStandardRecordId();
  if (linkLost)
    mData.linkedId = KyDbObjectId();
  std::erase_if(mData.linkedIds, isLostObject);
  // Flagged only if an id was dropped; the linked ids above need no flag.
  if (std::erase_if(mData.interferenceIds, isLostObject) > 0)
    setReferencesChanged();
  if (ownerLost)
    mData.shapeOwnerId = KyDbObjectId();
  info->errorsFixed(errors);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbSpace::getClassID(GUID& classId) const
{
  classId = qorSpaceAutomationClass().classId();
  return Kymo::eOk;
}
