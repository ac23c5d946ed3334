// QorDbRailingStyle.cpp - railing components, railing styles, their
// refusals and filing, and what a style gives a railing.
#include "QorDbRailingStyle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "QorDbRailing.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Holds the values that decide which rails, posts and balusters a railing has and where they go,
// checks them, and writes them into railing data. Setters that check their input do so before
// asking for write access, so a refusal leaves the stored values as they were. A component asks
// its owner for that access, and the style's non-const accessors bind the owner as they hand the
// component out. The isValid methods judge a component, a rail location or a whole style at once,
// whatever way its values came in. applyLocations carries the style's values over, either for the
// groups that are on or just for the locked ones.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbRailingStyle, QorDbDictRecord, 129, "QOR_RAILING_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbRailingStyle, QorDbDictRecord)

namespace {

// The finite test is what stops infinity; NaN, zero and negative sizes already fail the
// comparison.
bool isRailingStyleSize(double value)
{
  return std::isfinite(value) && value > 0.0;
}

bool isRailingSwitch(int value)
{
  return value == 0 || value == 1;
}

bool isRailingComponentIndex(int index)
{
  return index >= 0 && index < QorRailingStyleData::kComponents;
}

// Slots count from 0 but the index within a slot is 1 or 2, so callers subtract 1 before they
// reach the arrays: slot 0, index 2 is stored at [0][1].
bool isRailingExtensionSlot(int slot, int index)
{
  return slot >= 0 && slot < QorRailingStyleData::kSlots && (index == 1 || index == 2);
}

/// The style's default heights: guardrail, handrail, bottom rail.
constexpr double kRailingStyleRailHeights[] = {1000.0, 900.0, 100.0};

} // namespace

// A rail's kind and its stored shape share one numbering, so a known kind comes back as it is and
// -1 marks an unknown one.
int QorRailingPath::shapeOfKind(int kind) const
{
  return kind >= kRectangular && kind <= kProfileDefinition ? kind : -1;
}

// Posts number their kinds in the opposite order to the stored shapes, so the shape is the
// distance down from kPostRectangular: that kind itself gives 0, the one just below it gives 1.
// Outside the range the result is -1, as for a rail.
int QorRailingPost::shapeOfKind(int kind) const
{
  return kind >= kPostProfileDefinition && kind <= kPostRectangular ? kPostRectangular - kind : -1;
}

namespace {

/// Sizing modes as filed: 0 and 1 (both dimensions) from before the modes
/// were a bit set, then width only and depth only.
constexpr int kRailingFiledSizingModes[] = {0, 3, 1, 2};

// The modes combine two bits, so the range runs from neither dimension (0) to both (3) without
// gaps.
bool isRailingSizingMode(int mode)
{
  return mode >= 0 && mode <= (QorRailingPath::kSizedWidth | QorRailingPath::kSizedDepth);
}

} // namespace

// The filed number is the mode's position in the table: mode 3 is filed as 1, mode 1 as 2 and mode
// 2 as 3. A mode that isn't in the table gives the table's length, 4, which sizingModeFiled
// answers with -1.
int QorRailingPath::filedSizingMode(int mode)
{
  const auto* at =
      std::find(std::begin(kRailingFiledSizingModes), std::end(kRailingFiledSizingModes), mode);
  return int(at - std::begin(kRailingFiledSizingModes));
}

// The way back from filedSizingMode: filed 2 reads as mode 1. The -1 for an unknown number fails
// isRailingSizingMode, so a component that took it over would not be valid.
int QorRailingPath::sizingModeFiled(int filed)
{
  return filed >= 0 && filed < int(std::size(kRailingFiledSizingModes))
             ? kRailingFiledSizingModes[filed]
             : -1;
}

Kymo::ErrorStatus QorRailingPath::setProfile(int kind, KyDbObjectId definition)
{
  const int shape = shapeOfKind(kind);
  // Only the profile-definition shape may carry a definition id. That shape is accepted with a
  // null id too, while a built-in shape given an id is refused rather than having the id dropped.
  if (shape < 0 || (shape != kProfileDefinition && !definition.isNull()))
    return Kymo::eInvalidInput;
  if (auto es = writeEnabled(); es != Kymo::eOk)
    return es;
  // The shape is stored, not the kind passed in; for a post the two numbers can differ.
  mShape = shape;
  mProfileId = definition;
  return Kymo::eOk;
}

// Mode 0, with neither bit set, is accepted like the other three.
Kymo::ErrorStatus QorRailingPath::setSizingMode(int mode)
{
  if (!isRailingSizingMode(mode))
    return Kymo::eInvalidInput;
  if (auto es = writeEnabled(); es != Kymo::eOk)
    return es;
  mSizingMode = mode;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRailingPath::setDimensions(double width, double depth)
{
  // Both sizes are checked before either is stored, so one bad value can't leave the pair half
  // changed.
  if (!isRailingStyleSize(width) || !isRailingStyleSize(depth))
    return Kymo::eInvalidInput;
  if (auto es = writeEnabled(); es != Kymo::eOk)
    return es;
  mWidth = width;
  mDepth = depth;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRailingPath::setPlacement(int placement)
{
  if (placement < 0 || placement > 9)
    return Kymo::eInvalidInput;
  if (auto es = writeEnabled(); es != Kymo::eOk)
    return es;
  mPlacement = placement;
  return Kymo::eOk;
}

// Keeps the same limits as the setters, including the rule that a built-in shape has no definition
// id. setRailComponent relies on it to refuse a component built elsewhere, so a limit changed in a
// setter has to change here as well.
bool QorRailingPath::isValid() const
{
  return mShape >= kRectangular && mShape <= kProfileDefinition &&
         (mShape == kProfileDefinition || mProfileId.isNull()) &&
         isRailingSizingMode(mSizingMode) && isRailingStyleSize(mWidth) &&
         isRailingStyleSize(mDepth) && mPlacement >= 0 && mPlacement <= 9;
}

// Any finite angle is kept as given, negative or beyond a full turn; nothing is reduced to a
// range.
Kymo::ErrorStatus QorRailingPost::setAngle(double radians)
{
  if (!std::isfinite(radians))
    return Kymo::eInvalidInput;
  if (auto es = writeEnabled(); es != Kymo::eOk)
    return es;
  mAngle = radians;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRailingPost::setExtensions(double top, double bottom)
{
  // Negative and zero extensions pass, since only finiteness is asked for, unlike the width and
  // depth.
  if (!std::isfinite(top) || !std::isfinite(bottom))
    return Kymo::eInvalidInput;
  if (auto es = writeEnabled(); es != Kymo::eOk)
    return es;
  mTopExtension = top;
  mBottomExtension = bottom;
  // Called once both lengths are stored, so the owner is told about the finished pair. A refused
  // call returns earlier and marks nothing.
  owner().markReach();
  return Kymo::eOk;
}

// A component with no object behind it may be changed freely. Once bound, its setters succeed only
// while the owning object is open for write.
Kymo::ErrorStatus QorRailingOwner::writeEnabled() const
{
  return mObject ? mObject->assertWriteEnabled() : Kymo::eOk;
}

// A component that belongs to a railing's path takes the points from the railing; otherwise it
// answers with the points it holds itself. Either way the caller gets a status and not a null to
// test.
Kymo::ErrorStatus QorRailingPath::getPoints(std::vector<KyGePoint3d>& points) const
{
  if (const QorDbRailing* railing = mOwner.pathOf())
    return railing->getPathPoints(points);
  points = mPoints;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRailingPath::getPointAtDistance(double distance, KyGePoint3d& point) const
{
  // Unlike getPoints there is no fallback to the component's own points: without a railing the
  // call is refused and `point` stays untouched.
  const QorDbRailing* railing = mOwner.pathOf();
  return railing ? railing->getPointAtDistance(distance, point) : Kymo::eNotApplicable;
}

double QorRailingPath::heightAtDistance(double distance, double first, double second) const
{
  const QorDbRailing* railing = mOwner.pathOf();
  // Without a railing there is no path to measure along, so the first height stands for every
  // distance and `second` is ignored.
  return railing ? railing->heightAtDistance(distance, first, second) : first;
}

// Takes the path over in every case: when there is no railing to receive it, it is destroyed as
// the call ends.
Kymo::ErrorStatus QorRailingPath::setPath(std::unique_ptr<QorGePolyline2d> path)
{
  QorDbRailing* railing = mOwner.pathOf();
  return railing ? railing->setPathKeepingHeights(std::move(path)) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorRailingPost::getLocation(KyGePoint3d& point) const
{
  // Kind 0 marks a post that has not been placed, so its stored location means nothing yet and is
  // not given out.
  if (mComponentKind == 0)
    return Kymo::eNotApplicable;
  point = mLocation;
  return Kymo::eOk;
}

// Sets the location without asking for write access, unlike the setters. A kind other than 0 is
// what makes getLocation answer afterwards.
void QorRailingPost::place(int kind, const KyGePoint3d& foot)
{
  mComponentKind = kind;
  mLocation = foot;
}

// Adds the post's own values to the checks it shares with a rail; all of them must hold.
bool QorRailingPost::isValid() const
{
  return QorRailingPath::isValid() && std::isfinite(mAngle) && std::isfinite(mTopExtension) &&
         std::isfinite(mBottomExtension);
}

// The caller supplies the highest offset reference because it depends on the group: 4 for group 1,
// 3 for the others. Heights and the offset may be negative, but the spacing must be above zero
// even when the count is 1.
bool QorRailingRailLocation::isValid(int maximumReference) const
{
  return isRailingSwitch(on) && std::isfinite(height) && std::isfinite(secondHeight) &&
         count >= 1 && count <= 100 && isRailingStyleSize(spacing) && std::isfinite(offset) &&
         offsetReference >= 0 && offsetReference <= maximumReference;
}

QorRailingStyleData::QorRailingStyleData()
{
  // Each place gets a component at once, because comparison and the non-const accessors
  // dereference them without a null test. The height table is read with the same index, so it
  // needs an entry for each of the kComponents groups.
  for (int i = 0; i < kComponents; ++i) {
    rails[std::size_t(i)] = std::make_unique<QorRailingPath>();
    posts[std::size_t(i)] = std::make_unique<QorRailingPost>();
    railLocations[std::size_t(i)].height = kRailingStyleRailHeights[i];
    // Both heights start equal, for example 900 and 900 for the handrail, so a default rail has no
    // height difference between them.
    railLocations[std::size_t(i)].secondHeight = kRailingStyleRailHeights[i];
  }
}

bool QorRailingStyleData::isValid() const
{
  // The pointer is tested before the component is asked, so an empty place makes the style invalid
  // instead of crashing the check.
  const bool parts =
      std::all_of(rails.begin(), rails.end(), [](const auto& r) { return r && r->isValid(); }) &&
      std::all_of(posts.begin(), posts.end(), [](const auto& p) { return p && p->isValid(); });
  bool extensions = true;
  for (int slot = 0; slot < kSlots; ++slot)
    for (int index = 0; index < 2; ++index)
      extensions = extensions && std::isfinite(extensionLengths[slot][index]) &&
                   isRailingSwitch(extensionUsed[slot][index]);
  bool locations = true;
  for (int group = 0; group < kComponents; ++group)
    locations = locations && railLocations[std::size_t(group)].isValid(group == 1 ? 4 : 3);
  // Custom records number the rails and posts in one run, 0 to 5, the same bounds setCustomBlock
  // and setCustomProfile enforce.
  const auto customFits = [](const std::vector<QorRailingCustomRecord>& list) {
    return std::all_of(list.begin(), list.end(), [](const auto& record) {
      return record.component >= 0 && record.component < 6;
    });
  };
  const bool switches = isRailingSwitch(furtherExtensions) && isRailingSwitch(firstHalfOff) &&
                        isRailingSwitch(secondHalfOff) && isRailingSwitch(extensionsLocked) &&
                        isRailingSwitch(postLocationsLocked) &&
                        isRailingSwitch(railLocationsLocked) && isRailingSwitch(railLocationsOn) &&
                        isRailingSwitch(postLocationsOn) && isRailingSwitch(postsAtVertices) &&
                        isRailingSwitch(balustersOn);
  // A count of 0 is valid here although setBalusterCount refuses it: it means the style gives no
  // count, and applyLocations then leaves the railing's own.
  const bool balusters = isRailingSwitch(balusterCountSwitch) && balusterCount >= 0 &&
                         balusterCount <= QorRailingData::kMaximumPosts;
  // Flags of 0 are let through without the component-set test, because they mean that the style
  // does not decide which components a railing has.
  return !damaged && parts && extensions && locations && switches && balusters &&
         (componentFlags == 0 || QorRailingData::isComponentSet(componentFlags)) &&
         isRailingStyleSize(postSpacing) && isRailingStyleSize(balusterSpacing) &&
         postLocationCount >= 0 && customFits(customBlocks) && customFits(customProfiles);
}

// Components are compared by value through their pointers, so two styles with separate but equal
// components are equal. Both sides must have all their components. The custom lists compare in
// order: the same records in another order count as different.
bool QorRailingStyleData::operator==(const QorRailingStyleData& other) const
{
  const bool parts = std::equal(rails.begin(), rails.end(), other.rails.begin(),
                                [](const auto& a, const auto& b) { return *a == *b; }) &&
                     std::equal(posts.begin(), posts.end(), other.posts.begin(),
                                [](const auto& a, const auto& b) { return *a == *b; });
  return parts && componentFlags == other.componentFlags &&
         extensionLengths == other.extensionLengths && extensionUsed == other.extensionUsed &&
         furtherExtensions == other.furtherExtensions && firstHalfOff == other.firstHalfOff &&
         secondHalfOff == other.secondHalfOff && extensionsLocked == other.extensionsLocked &&
         postLocationsLocked == other.postLocationsLocked &&
         railLocationsLocked == other.railLocationsLocked &&
         railLocationsOn == other.railLocationsOn && railLocations == other.railLocations &&
         postLocationsOn == other.postLocationsOn && postsAtVertices == other.postsAtVertices &&
         balustersOn == other.balustersOn && postSpacing == other.postSpacing &&
         balusterSpacing == other.balusterSpacing && postLocationCount == other.postLocationCount &&
         balusterCountSwitch == other.balusterCountSwitch && balusterCount == other.balusterCount &&
         customBlocks == other.customBlocks && customProfiles == other.customProfiles;
}

// Runs the change only when the style is open for write and otherwise passes the status on.
// Callers check their arguments first, since `apply` itself can't report a refusal.
template <class Change> Kymo::ErrorStatus QorDbRailingStyle::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

// Does not bind the owner, so it suits reading; to change a component in place, use the non-const
// accessor.
const QorRailingPath* QorDbRailingStyle::railComponent(int index) const
{
  return isRailingComponentIndex(index) ? mData.rails[std::size_t(index)].get() : nullptr;
}

const QorRailingPost* QorDbRailingStyle::postComponent(int index) const
{
  return isRailingComponentIndex(index) ? mData.posts[std::size_t(index)].get() : nullptr;
}

QorRailingPath* QorDbRailingStyle::railComponent(int index)
{
  if (!isRailingComponentIndex(index))
    return nullptr;
  QorRailingPath* component = mData.rails[std::size_t(index)].get();
  // Bound when handed out: a component read from a file or given to the
  // style comes without its owner.
  component->setOwner(this);
  return component;
}

QorRailingPost* QorDbRailingStyle::postComponent(int index)
{
  if (!isRailingComponentIndex(index))
    return nullptr;
  QorRailingPost* component = mData.posts[std::size_t(index)].get();
  // Without this the post's setters would find no object to ask and would write even when the
  // style is not open for write.
  component->setOwner(this);
  return component;
}

Kymo::ErrorStatus QorDbRailingStyle::setRailComponent(int index,
                                                      std::unique_ptr<QorRailingPath> component)
{
  if (!isRailingComponentIndex(index))
    return Kymo::eInvalidIndex;
  if (!component || !component->isValid())
    return Kymo::eInvalidInput;
  // The style takes the component over and the former one is destroyed, so a pointer got earlier
  // from railComponent must not be used after this succeeds.
  return change([&] { mData.rails[std::size_t(index)] = std::move(component); });
}

Kymo::ErrorStatus QorDbRailingStyle::setPostComponent(int index,
                                                      std::unique_ptr<QorRailingPost> component)
{
  if (!isRailingComponentIndex(index))
    return Kymo::eInvalidIndex;
  if (!component || !component->isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData.posts[std::size_t(index)] = std::move(component); });
}

Kymo::ErrorStatus QorDbRailingStyle::setComponentFlags(int flags)
{
  if (!QorRailingData::isComponentSet(flags))
    return Kymo::eInvalidInput;
  return change([&] { mData.componentFlags = flags; });
}

// An unknown slot or index reads as 0.0, the same as a stored length of zero; only the setter
// tells them apart, with eInvalidIndex.
double QorDbRailingStyle::extensionLength(int slot, int index) const
{
  return isRailingExtensionSlot(slot, index)
             ? mData.extensionLengths[std::size_t(slot)][std::size_t(index - 1)]
             : 0.0;
}

Kymo::ErrorStatus QorDbRailingStyle::setExtensionLength(int slot, int index, double length)
{
  if (!isRailingExtensionSlot(slot, index))
    return Kymo::eInvalidIndex;
  if (!std::isfinite(length))
    return Kymo::eInvalidInput;
  return change(
      [&] { mData.extensionLengths[std::size_t(slot)][std::size_t(index - 1)] = length; });
}

bool QorDbRailingStyle::isExtensionUsed(int slot, int index) const
{
  return isRailingExtensionSlot(slot, index) &&
         mData.extensionUsed[std::size_t(slot)][std::size_t(index - 1)] != 0;
}

Kymo::ErrorStatus QorDbRailingStyle::setExtensionUsed(int slot, int index, bool used)
{
  if (!isRailingExtensionSlot(slot, index))
    return Kymo::eInvalidIndex;
  return change(
      [&] { mData.extensionUsed[std::size_t(slot)][std::size_t(index - 1)] = used ? 1 : 0; });
}

Kymo::ErrorStatus QorDbRailingStyle::setFurtherExtensions(bool on)
{
  return change([&] { mData.furtherExtensions = on ? 1 : 0; });
}

bool QorDbRailingStyle::isHalfOff(int half) const
{
  // Any half other than 0 or 1 reads as not off, while setHalfOff refuses it.
  return half == 0 ? mData.firstHalfOff != 0 : half == 1 && mData.secondHalfOff != 0;
}

Kymo::ErrorStatus QorDbRailingStyle::setHalfOff(int half, bool off)
{
  if (half != 0 && half != 1)
    return Kymo::eInvalidIndex;
  return change([&] { (half == 0 ? mData.firstHalfOff : mData.secondHalfOff) = off ? 1 : 0; });
}

Kymo::ErrorStatus QorDbRailingStyle::setLocked(int lock, bool locked)
{
  // The lock number is the index into this table, so its order has to follow the numbering from
  // kExtensions to kRailLocations. A new lock needs both an entry here and a wider range check
  // below.
  int* const locks[] = {&mData.extensionsLocked, &mData.postLocationsLocked,
                        &mData.railLocationsLocked};
  if (lock < kExtensions || lock > kRailLocations)
    return Kymo::eInvalidIndex;
  return change([&] { *locks[lock] = locked ? 1 : 0; });
}

Kymo::ErrorStatus QorDbRailingStyle::setRailLocationsOn(bool on)
{
  return change([&] { mData.railLocationsOn = on ? 1 : 0; });
}

QorRailingRailLocation QorDbRailingStyle::railLocation(int group) const
{
  // An unknown group yields a default location, not an error, so a caller that must know the
  // difference has to check the group itself.
  return isRailingComponentIndex(group) ? mData.railLocations[std::size_t(group)]
                                        : QorRailingRailLocation();
}

Kymo::ErrorStatus QorDbRailingStyle::setRailLocation(int group,
                                                     const QorRailingRailLocation& location)
{
  if (!isRailingComponentIndex(group))
    return Kymo::eInvalidIndex;
  // Group 1 has one offset reference more than the others; QorRailingStyleData::isValid uses the
  // same limits, and the two must stay in step.
  if (!location.isValid(group == 1 ? 4 : 3))
    return Kymo::eInvalidInput;
  return change([&] { mData.railLocations[std::size_t(group)] = location; });
}

Kymo::ErrorStatus QorDbRailingStyle::setPostLocations(bool on, bool atVertices, bool balusters,
                                                      double postSpacing, double balusterSpacing,
                                                      int count)
{
  // Both spacings are checked even when their switch is being turned off, so the stored ones stay
  // usable if it is turned on later.
  if (!isRailingStyleSize(postSpacing) || !isRailingStyleSize(balusterSpacing) || count < 0)
    return Kymo::eInvalidInput;
  return change([&] {
    mData.postLocationsOn = on ? 1 : 0;
    mData.postsAtVertices = atVertices ? 1 : 0;
    mData.balustersOn = balusters ? 1 : 0;
    mData.postSpacing = postSpacing;
    mData.balusterSpacing = balusterSpacing;
    mData.postLocationCount = count;
  });
}

Kymo::ErrorStatus QorDbRailingStyle::setBalusterCountSwitch(bool on)
{
  return change([&] { mData.balusterCountSwitch = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbRailingStyle::setBalusterCount(int count)
{
  // 0 is refused because it stands for "no count given" in the stored data; once a count is set,
  // this setter can't take it back.
  if (count < 1 || count > QorRailingData::kMaximumPosts)
    return Kymo::eInvalidInput;
  return change([&] { mData.balusterCount = count; });
}

namespace {

// Keeps one record per component when used for every change: a first id for component 4 adds a
// record, a second id overwrites it, and a null id removes it. A null id for a component without a
// record does nothing and still returns eOk.
Kymo::ErrorStatus setRailingCustomRecord(std::vector<QorRailingCustomRecord>& list, int component,
                                         KyDbObjectId id)
{
  const auto held = std::find_if(list.begin(), list.end(),
                                 [&](const auto& record) { return record.component == component; });
  if (id.isNull() && held != list.end())
    list.erase(held);
  else if (held != list.end())
    held->id = id;
  else if (!id.isNull()) {
    QorRailingCustomRecord& added = list.emplace_back();
    added.component = component;
    added.id = id;
  }
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus QorDbRailingStyle::setCustomBlock(int component, KyDbObjectId block)
{
  if (component < 0 || component >= 2 * QorRailingStyleData::kComponents)
    return Kymo::eInvalidIndex;
  // Write access is asked for before the list is touched, because the helper changes it without
  // any check of its own.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return setRailingCustomRecord(mData.customBlocks, component, block);
}

Kymo::ErrorStatus QorDbRailingStyle::setCustomProfile(int component, KyDbObjectId profile)
{
  if (component < 0 || component >= 2 * QorRailingStyleData::kComponents)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return setRailingCustomRecord(mData.customProfiles, component, profile);
}

Kymo::ErrorStatus QorDbRailingStyle::applyTo(QorDbRailing& railing) const
{
  return railing.takeStyleLocations(*this, false);
}

namespace {

// The three lowest bits, 7 together, are the rails; applyLocations treats every other bit as
// belonging to the posts.
constexpr int kRailingRailComponents = 1 | 2 | 4;

} // namespace

void QorDbRailingStyle::applyLocations(QorRailingData& data, bool lockedOnly) const
{
  // Which rails and posts a railing has goes with where they go: the style
  // gives them with its locations, a lock keeping them its own.
  int components = data.componentFlags;
  // Example with locked values only and just the rails locked: railing flags 11 (1, 2 and 8) and
  // style flags 52 (4, 16 and 32) give 8 | 4 = 12. The railing's rails are replaced and its post
  // bit 8 stays.
  const bool setsComponents = mData.componentFlags != 0;
  const int railBits = kRailingRailComponents & mData.componentFlags;
  const int postBits = ~kRailingRailComponents & mData.componentFlags;
  if (setsComponents && (!lockedOnly || railLocationsLocked()))
    components = (components & ~kRailingRailComponents) | railBits;
  // Starts from the result of the rail step, so the rail bits just chosen survive. With both
  // groups taken, the example above ends at the style's own 52.
  if (setsComponents && (!lockedOnly || postLocationsLocked()))
    components = (components & kRailingRailComponents) | postBits;
  data.componentFlags = components;
  // The locations also need their on switch, which the component bits above do not: a style can
  // decide which rails there are and leave their heights to the railing.
  const bool rails = railLocationsOn() && (!lockedOnly || railLocationsLocked());
  for (int group = 0; group < QorRailingStyleData::kComponents && rails; ++group) {
    const std::size_t g = std::size_t(group);
    const QorRailingRailLocation& location = mData.railLocations[g];
    // A group that is off keeps all of the railing's own values, even when the rail locations as a
    // whole are on.
    if (location.on == 0)
      continue;
    data.railHeights[g] = location.height;
    data.secondHeights[g] = location.secondHeight;
    data.railOffsets[g] = location.offset;
    data.railPlacements[g] = location.offsetReference;
    // Count and spacing are taken for the bottom rail alone; those of the other two groups have no
    // effect on the railing data.
    if (group == QorRailingData::kBottomRail) {
      data.bottomRailCount = location.count;
      data.bottomRailSpacing = location.spacing;
    }
  }
  if (postLocationsOn() && (!lockedOnly || postLocationsLocked())) {
    data.postSpacing = mData.postSpacing;
    data.balusterSpacing = mData.balusterSpacing;
    // The count decides for the switch too: at 0 both stay the railing's, whatever the style's
    // switch says.
    if (mData.balusterCount != 0) {
      data.balusterCountSwitch = mData.balusterCountSwitch;
      data.balusterCount = mData.balusterCount;
    }
  }
}

// Builds a straight railing 3000 long that the caller owns; nothing here adds it to a drawing.
std::unique_ptr<QorDbRailing> QorDbRailingStyle::createSampleEntity() const
{
  auto sample = std::make_unique<QorDbRailing>();
  sample->setPathPoints({{0.0, 0.0}, {3000.0, 0.0}});
  // A style of a drawing names itself; one outside any gives its values.
  if (!objectId().isNull())
    sample->setStyleId(objectId());
  sample->setDatabaseDefaults(database());
  // Comes last, so neither the style id nor the database defaults set before it can override the
  // locations the style gives.
  applyTo(*sample);
  return sample;
}
