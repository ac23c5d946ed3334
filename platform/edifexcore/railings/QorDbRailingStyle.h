// QorDbRailingStyle.h - the railing style: its three rail and three post
// components (each replaced by a new one the style owns), the extensions by
// slot, the locks, where rails and posts go, custom blocks and profiles, and
// a sample railing. Setters refuse what is invalid and keep the style.
#pragma once
#include "KyGeVector3d.h"
#include <array>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorDbDictRecord.h"
#include "QorEdifexClass.h"

class QorDbRailing;
class QorGePolyline2d;
struct QorRailingData;

/// The database object a component belongs to (a railing's post
/// descriptions and path object), whose undo record a change through the
/// component's pointer goes into. A copy keeps its own owner: values move
/// between components, owners never do.
class QOR_EDIFEX_API QorRailingOwner {
public:
  QorRailingOwner() = default;
  QorRailingOwner(const QorRailingOwner&) {}
  QorRailingOwner& operator=(const QorRailingOwner&) { return *this; }
  bool operator==(const QorRailingOwner&) const { return true; }
  /// Binds once, as assignment never does.
  void bind(KyDbObject* object, QorDbRailing* path)
  {
    mObject = object;
    mPath = path;
  }
  /// A railing's post description: the bit its railing keeps in `marks`
  /// once the description's reach was changed.
  void bindReachMark(int* marks, int bit)
  {
    mMarks = marks;
    mMark = bit;
  }
  void markReach() const
  {
    if (mMarks)
      *mMarks |= mMark;
  }
  /// The railing whose whole path this is; null for a component.
  QorDbRailing* pathOf() const { return mPath; }
  /// eOk with no owner; else the owner's write check, which files its state for undo.
  Kymo::ErrorStatus writeEnabled() const;

private:
  KyDbObject* mObject = nullptr;
  QorDbRailing* mPath = nullptr;
  int* mMarks = nullptr;
  int mMark = 0;
};

/// A rail component: its profile (a built-in shape or a profile
/// definition), how it is sized, its two dimensions and where it sits on
/// the rail's line (0 to 9). A railing hands out one as each rail run it
/// places, with the run's points, and one as its whole path.
class QOR_EDIFEX_API QorRailingPath {
public:
  /// A rail's profile kinds; a post numbers them its own way.
  enum ProfileKind : int { kRectangular = 0, kRound = 1, kProfileDefinition = 2 };
  /// Bits of the sizing mode: which dimensions a profile definition is sized to.
  enum SizingBit : int { kSizedWidth = 1, kSizedDepth = 2 };
  virtual ~QorRailingPath() = default;

  /// In the component's own numbering.
  int profileKind() const { return kindOfShape(mShape); }
  /// The kind that names a profile definition for this component.
  int profileDefinitionKind() const { return kindOfShape(kProfileDefinition); }
  bool isRound() const { return mShape == kRound; }
  bool hasProfileDefinition() const { return mShape == kProfileDefinition; }
  KyDbObjectId profileId() const { return mProfileId; }
  /// A built-in shape (no id), or a profile definition with its id, null
  /// while none is chosen.
  Kymo::ErrorStatus setProfile(int kind, KyDbObjectId definition = {});
  /// A set of SizingBit, 0 to 3.
  int sizingMode() const { return mSizingMode; }
  Kymo::ErrorStatus setSizingMode(int mode);
  double width() const { return mWidth; }
  double depth() const { return mDepth; }
  /// Both above 0.
  Kymo::ErrorStatus setDimensions(double width, double depth);
  int placement() const { return mPlacement; }
  Kymo::ErrorStatus setPlacement(int placement);
  // The same values by the names the railing editors use: the placement is
  // the justification, a rail's depth its height.
  int profileType() const { return profileKind(); }
  KyDbObjectId getProfileDefId() const { return profileId(); }
  Kymo::ErrorStatus assignProfile(int kind, KyDbObjectId definition)
  {
    return setProfile(kind, definition);
  }
  Kymo::ErrorStatus setSizeMode(int mode) { return setSizingMode(mode); }
  double getWidth() const { return width(); }
  double getDepth() const { return depth(); }
  double height() const { return depth(); }
  int justification() const { return placement(); }
  Kymo::ErrorStatus setJustification(int placement) { return setPlacement(placement); }

  /// The run's vertices in railing coordinates; the whole path's are its
  /// vertices at their heights.
  Kymo::ErrorStatus getPoints(std::vector<KyGePoint3d>& points) const;
  void setPoints(std::vector<KyGePoint3d> points) { mPoints = std::move(points); }
  // The whole path of a railing (QorDbRailing::railingPath) only; other
  // components answer eNotApplicable.
  /// The path's point at a distance from its start, at its height there;
  /// eInvalidInput off the path.
  Kymo::ErrorStatus getPointAtDistance(double distance, KyGePoint3d& point) const;
  /// A rail's height above the path at a distance: `first` where it is
  /// level, `second` where it slopes; `first` for another component.
  double heightAtDistance(double distance, double first, double second) const;
  /// Gives the railing the path (taken, and deleted when refused), keeping
  /// its vertex heights when the vertices stay as many.
  Kymo::ErrorStatus setPath(std::unique_ptr<QorGePolyline2d> path);
  /// Once, by the object that keeps the component: assignment keeps the owner.
  void setOwner(KyDbObject* object, QorDbRailing* path = nullptr) { mOwner.bind(object, path); }

  virtual bool isValid() const;
  bool operator==(const QorRailingPath&) const = default;
  template <class F> void fields(F& f)
  {
    // Filed in a rail's numbering and with the sizing modes of records
    // written when 1 meant both dimensions, so that those read as meant.
    f.integer(70, mShape);
    f.id(340, mProfileId);
    int filedSizing = filedSizingMode(mSizingMode);
    f.integer(71, filedSizing);
    if constexpr (!F::kWrites)
      mSizingMode = sizingModeFiled(filedSizing);
    f.real(40, mWidth);
    f.real(41, mDepth);
    f.integer(72, mPlacement);
  }

protected:
  /// The shape (a rail's kind) a kind of this component names; -1 for none.
  virtual int shapeOfKind(int kind) const;
  virtual int kindOfShape(int shape) const { return shape; }

public:
  /// A sizing mode as records file it (1 meaning both dimensions, as when
  /// the modes were no bit set) and back; -1 for none.
  static int filedSizingMode(int mode);
  static int sizingModeFiled(int filed);

protected:
  /// Before a change: the owner's write check.
  Kymo::ErrorStatus writeEnabled() const { return mOwner.writeEnabled(); }
  QorRailingOwner& owner() { return mOwner; }
  const QorRailingOwner& owner() const { return mOwner; }

private:
  QorRailingOwner mOwner;
  std::vector<KyGePoint3d> mPoints;
  int mShape = kRectangular;
  KyDbObjectId mProfileId;
  int mSizingMode = kSizedWidth | kSizedDepth;
  double mWidth = 50.0;
  double mDepth = 50.0;
  int mPlacement = 0;
};

/// A post component: a rail component's values, its angle (radians) and how
/// far it reaches past the top rail and below the path (either way).
class QOR_EDIFEX_API QorRailingPost : public QorRailingPath {
public:
  /// A post's profile kinds.
  enum PostProfileKind : int { kPostProfileDefinition = 1, kPostRound = 2, kPostRectangular = 3 };
  double angle() const { return mAngle; }
  Kymo::ErrorStatus setAngle(double radians);
  double topExtension() const { return mTopExtension; }
  double bottomExtension() const { return mBottomExtension; }
  Kymo::ErrorStatus setExtensions(double top, double bottom);
  Kymo::ErrorStatus setTopExtension(double top) { return setExtensions(top, mBottomExtension); }
  Kymo::ErrorStatus setBottomExtension(double bottom)
  {
    return setExtensions(mTopExtension, bottom);
  }
  /// A placed post's or baluster's component bit (8 main post, 16 sub-post,
  /// 64 corner post, 32 baluster); 0 for a description.
  int componentKind() const { return mComponentKind; }
  /// A placed post's or baluster's foot in railing coordinates;
  /// eNotApplicable for a description, which stands nowhere.
  Kymo::ErrorStatus getLocation(KyGePoint3d& point) const;
  /// Makes this a placed part of the kind at the foot.
  void place(int kind, const KyGePoint3d& foot);
  /// Once, by the railing whose description this is: a change of the reach
  /// sets `bit` in `marks`.
  void setReachMark(int* marks, int bit) { owner().bindReachMark(marks, bit); }

  bool isValid() const override;
  bool operator==(const QorRailingPost&) const = default;
  template <class F> void fields(F& f)
  {
    QorRailingPath::fields(f);
    f.real(50, mAngle);
    f.real(42, mTopExtension);
    f.real(43, mBottomExtension);
  }

protected:
  int shapeOfKind(int kind) const override;
  int kindOfShape(int shape) const override { return kPostRectangular - shape; }

private:
  double mAngle = 0.0;
  double mTopExtension = 0.0;
  double mBottomExtension = 0.0;
  int mComponentKind = 0;
  KyGePoint3d mLocation;
};

/// One rail group's location rule: whether the style sets it, its height,
/// its count and spacing, and its offset measured from a reference (0 to 3,
/// 0 to 4 for the second group).
struct QOR_EDIFEX_API QorRailingRailLocation {
  int on = 1;
  double height = 1000.0;
  /// The height where the path slopes; records from before it was kept
  /// take `height`.
  double secondHeight = 1000.0;
  int count = 1;
  double spacing = 100.0;
  double offset = 0.0;
  /// The rail's placement code (QorRailingData::Placement).
  int offsetReference = 2;

  bool isValid(int maximumReference) const;
  bool operator==(const QorRailingRailLocation&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(70, on);
    f.real(40, height);
    f.integer(71, count);
    f.real(41, spacing);
    f.real(42, offset);
    f.integer(72, offsetReference);
  }
};

/// A block or a profile a style uses for one of its components. Display
/// properties keep more of a record: how it is placed on the components
/// of its set, which the custom block and profile dialogs edit.
struct QOR_EDIFEX_API QorRailingCustomRecord {
  /// Switches 1 to 12; 3, 7, 9, 10 and 11 only a block's.
  static constexpr int kSwitches = 12;
  static constexpr int kOccurrenceModes = 4;
  int component = 0;
  KyDbObjectId id;
  /// Bit n - 1 for switch n.
  int switchBits = 0;
  /// QorDbRailing's component bits 1 to 32 the record applies to.
  int componentSet = 0;
  /// How the graphics line up: across (0, 2 or 1), up (3, 2 or 4) and,
  /// for a block, along (7, 6 or 5).
  int xCode = 0;
  int yCode = 3;
  int zCode = 7;
  /// Which of the components it replaces (0 to 3); the indices, from 0,
  /// bound mode 3.
  int occurrence = 0;
  int firstIndex = 0;
  int lastIndex = 0;
  double angle = 0.0;
  /// A profile uses x and y only.
  KyGeVector3d offset;

  // The id by what it names.
  KyDbObjectId blockId() const { return id; }
  void setBlockId(KyDbObjectId block) { id = block; }
  KyDbObjectId profileDefId() const { return id; }
  void setProfileDefId(KyDbObjectId profile) { id = profile; }
  /// Switch 1 to 12; false (and nothing set) for another.
  bool switchOn(int n) const { return n >= 1 && n <= kSwitches && (switchBits >> (n - 1)) & 1; }
  void setSwitch(int n, bool on)
  {
    if (n >= 1 && n <= kSwitches)
      switchBits = on ? switchBits | (1 << (n - 1)) : switchBits & ~(1 << (n - 1));
  }
  /// The placement values in range; the component and id are the owner's
  /// to check.
  bool hasValidPlacement() const;
  bool operator==(const QorRailingCustomRecord&) const = default;
};
using QorRailingCustomBlock = QorRailingCustomRecord;
using QorRailingCustomProfile = QorRailingCustomRecord;

/// A style's three rail or post components. Assigned (a read, an UNDO), the
/// components there stay the objects they are and take the values, so that
/// a component handed out stays valid.
template <class Component>
struct QorRailingComponentSlots : std::array<std::unique_ptr<Component>, 3> {
  QorRailingComponentSlots() = default;
  QorRailingComponentSlots(QorRailingComponentSlots&&) = default;
  QorRailingComponentSlots& operator=(QorRailingComponentSlots&& other)
  {
    for (std::size_t i = 0; i < this->size(); ++i) {
      if ((*this)[i] && other[i])
        *(*this)[i] = *other[i];
      else
        (*this)[i] = std::move(other[i]);
    }
    return *this;
  }
};

struct QOR_EDIFEX_API QorRailingStyleData {
  /// The levels whose records added the components and the second heights,
  /// and the baluster count.
  static constexpr std::int16_t kComponentsVersion = 42;
  static constexpr std::int16_t kBalusterCountVersion = 43;
  static constexpr std::int16_t kGrownVersion = kBalusterCountVersion;
  static constexpr int kComponents = 3;
  static constexpr int kSlots = 4;
  static constexpr int kMaximumCustom = 64;
  /// Guardrail, handrail, bottom rail; main post, sub post, baluster.
  QorRailingComponentSlots<QorRailingPath> rails;
  QorRailingComponentSlots<QorRailingPost> posts;
  static_assert(kComponents == 3);
  /// Lengths and use flags by slot (0 to 3) and index (1 and 2, kept at 0 and 1).
  /// The components the style's railings have: QorDbRailing's component
  /// bits. 0 in records from before they were kept: the style leaves its
  /// railings theirs, as it did then.
  int componentFlags = 1 | 2 | 8 | 32;
  std::array<std::array<double, 2>, kSlots> extensionLengths{};
  std::array<std::array<int, 2>, kSlots> extensionUsed{};
  int furtherExtensions = 0;
  int firstHalfOff = 0;
  int secondHalfOff = 0;
  int extensionsLocked = 0;
  int postLocationsLocked = 0;
  int railLocationsLocked = 0;
  int railLocationsOn = 1;
  std::array<QorRailingRailLocation, kComponents> railLocations;
  int postLocationsOn = 1;
  int postsAtVertices = 0;
  int balustersOn = 1;
  double postSpacing = 1200.0;
  double balusterSpacing = 120.0;
  int postLocationCount = 0;
  /// 1: `balusterCount` balusters between neighbouring posts. A count of 0
  /// in records from before they were kept: the style leaves its railings
  /// theirs.
  int balusterCountSwitch = 0;
  int balusterCount = 8;
  std::vector<QorRailingCustomBlock> customBlocks;
  std::vector<QorRailingCustomProfile> customProfiles;
  bool damaged = false;

  QorRailingStyleData();
  QorRailingStyleData(QorRailingStyleData&&) = default;
  QorRailingStyleData& operator=(QorRailingStyleData&&) = default;
  bool isValid() const;
  bool operator==(const QorRailingStyleData& other) const;
  template <class F> void fields(F& f) { allFields(f, kGrownVersion); }
  /// The records of level 41, without the components and second heights,
  /// and 42, without the baluster count.
  template <class F> void olderFields(F& f, std::int16_t version);

private:
  template <class F> void allFields(F& f, std::int16_t version);
};

class QOR_EDIFEX_API QorDbRailingStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbRailingStyle, 43)

public:
  enum Lock : int { kExtensions = 0, kPostLocations = 1, kRailLocations = 2 };

  /// Owned by the style; null outside 0 to 2.
  const QorRailingPath* railComponent(int index) const;
  const QorRailingPost* postComponent(int index) const;
  /// The style takes the component; refused (and deleted) when null or invalid.
  Kymo::ErrorStatus setRailComponent(int index, std::unique_ptr<QorRailingPath> component);
  Kymo::ErrorStatus setPostComponent(int index, std::unique_ptr<QorRailingPost> component);
  // Each component by its name.
  const QorRailingPath* guardrail() const { return railComponent(0); }
  const QorRailingPath* handrail() const { return railComponent(1); }
  const QorRailingPath* bottomRail() const { return railComponent(2); }
  const QorRailingPost* mainPost() const { return postComponent(0); }
  const QorRailingPost* subPost() const { return postComponent(1); }
  const QorRailingPost* baluster() const { return postComponent(2); }
  /// The same, writable: a change through the pointer goes into the style's
  /// undo record and is refused while the style is only open for read.
  QorRailingPath* railComponent(int index);
  QorRailingPost* postComponent(int index);
  QorRailingPath* guardrail() { return railComponent(0); }
  QorRailingPath* handrail() { return railComponent(1); }
  QorRailingPath* bottomRail() { return railComponent(2); }
  QorRailingPost* mainPost() { return postComponent(0); }
  QorRailingPost* subPost() { return postComponent(1); }
  QorRailingPost* baluster() { return postComponent(2); }

  /// Slot 0 to 3, index 1 or 2; 0 and false outside them. A length may be
  /// negative: the extension then falls short.
  double extensionLength(int slot, int index) const;
  Kymo::ErrorStatus setExtensionLength(int slot, int index, double length);
  bool isExtensionUsed(int slot, int index) const;
  Kymo::ErrorStatus setExtensionUsed(int slot, int index, bool used);
  bool furtherExtensions() const { return mData.furtherExtensions != 0; }
  Kymo::ErrorStatus setFurtherExtensions(bool on);
  /// Each switch leaves one half of the slots (0-1, 2-3) unused.
  bool isHalfOff(int half) const;
  Kymo::ErrorStatus setHalfOff(int half, bool off);
  // The same by the names the railing editors use: a slot is an extension
  // position (0 and 1 the floor-level ends, 2 and 3 the landing ends), an
  // index a rail (1 handrail, 2 guardrail).
  double extension(int position, int rail) const { return extensionLength(position, rail); }
  bool extensionFlag(int position, int rail) const { return isExtensionUsed(position, rail); }
  Kymo::ErrorStatus setExtensionFlag(int position, int rail, bool on)
  {
    return setExtensionUsed(position, rail, on);
  }
  bool floorExtensionSwitch() const { return isHalfOff(0); }
  bool landingExtensionSwitch() const { return isHalfOff(1); }

  /// QorDbRailing's component bits, 0 for a style from before they were
  /// kept; refused as a railing refuses them.
  int componentFlags() const { return mData.componentFlags; }
  Kymo::ErrorStatus setComponentFlags(int flags);
  bool hasHandrail() const { return hasComponent(1); }
  bool hasGuardrail() const { return hasComponent(2); }
  bool hasBottomRails() const { return hasComponent(4); }
  bool hasMainPosts() const { return hasComponent(8); }
  bool hasSubPosts() const { return hasComponent(16); }
  bool hasBalusters() const { return hasComponent(32); }
  bool hasCornerPosts() const { return hasComponent(64); }

  bool extensionsLocked() const { return mData.extensionsLocked != 0; }
  bool postLocationsLocked() const { return mData.postLocationsLocked != 0; }
  bool railLocationsLocked() const { return mData.railLocationsLocked != 0; }
  Kymo::ErrorStatus setLocked(int lock, bool locked);

  bool railLocationsOn() const { return mData.railLocationsOn != 0; }
  Kymo::ErrorStatus setRailLocationsOn(bool on);
  /// Group 0 to 2; a default one outside them.
  QorRailingRailLocation railLocation(int group) const;
  Kymo::ErrorStatus setRailLocation(int group, const QorRailingRailLocation& location);
  // Each rail group's location by the rail's name, as the railing editors
  // copy them.
  double guardrailHeight() const { return railLocation(0).height; }
  double guardrailSecondHeight() const { return railLocation(0).secondHeight; }
  double guardrailOffset() const { return railLocation(0).offset; }
  int guardrailPlacement() const { return railLocation(0).offsetReference; }
  double handrailHeight() const { return railLocation(1).height; }
  double handrailSecondHeight() const { return railLocation(1).secondHeight; }
  double handrailOffset() const { return railLocation(1).offset; }
  int handrailPlacement() const { return railLocation(1).offsetReference; }
  double bottomRailHeight() const { return railLocation(2).height; }
  double bottomRailSecondHeight() const { return railLocation(2).secondHeight; }
  double bottomRailOffset() const { return railLocation(2).offset; }
  int bottomRailPlacement() const { return railLocation(2).offsetReference; }
  int bottomRailCount() const { return railLocation(2).count; }
  double bottomRailSpacing() const { return railLocation(2).spacing; }
  bool postLocationsOn() const { return mData.postLocationsOn != 0; }
  bool postsAtVertices() const { return mData.postsAtVertices != 0; }
  bool balustersOn() const { return mData.balustersOn != 0; }
  double postSpacing() const { return mData.postSpacing; }
  double balusterSpacing() const { return mData.balusterSpacing; }
  int postLocationCount() const { return mData.postLocationCount; }
  /// Both spacings above 0, a count of 0 or more.
  Kymo::ErrorStatus setPostLocations(bool on, bool atVertices, bool balusters, double postSpacing,
                                     double balusterSpacing, int count);
  /// What the style gives its railings with its post locations: on, so
  /// many balusters between neighbouring posts. A count of 0 (a style from
  /// before it was kept) leaves the railings theirs.
  bool balusterCountSwitch() const { return mData.balusterCountSwitch != 0; }
  Kymo::ErrorStatus setBalusterCountSwitch(bool on);
  int balusterCount() const { return mData.balusterCount; }
  /// At least 1 and no more balusters than a railing has.
  Kymo::ErrorStatus setBalusterCount(int count);

  const std::vector<QorRailingCustomBlock>& customBlocks() const { return mData.customBlocks; }
  const std::vector<QorRailingCustomProfile>& customProfiles() const
  {
    return mData.customProfiles;
  }
  /// For a component 0 to 5 (rails, then posts); a later one replaces it.
  Kymo::ErrorStatus setCustomBlock(int component, KyDbObjectId block);
  Kymo::ErrorStatus setCustomProfile(int component, KyDbObjectId profile);

  /// Gives the railing the style's rail heights, offsets and placements and
  /// its post and baluster spacings, where the style sets them; refused with
  /// the railing unchanged when they would place too many posts.
  Kymo::ErrorStatus applyTo(QorDbRailing& railing) const;
  /// The same into a railing's values; `lockedOnly` takes only the
  /// locations the style locks, which its railings can't set themselves.
  void applyLocations(QorRailingData& data, bool lockedOnly) const;
  /// A straight railing of 3000 in this style, for viewers; the caller's.
  std::unique_ptr<QorDbRailing> createSampleEntity() const;

  const QorRailingStyleData& data() const { return mData; }

private:
  bool hasComponent(int bit) const { return (mData.componentFlags & bit) != 0; }
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  QorRailingStyleData mData;
};

template <class F> void QorRailingStyleData::olderFields(F& f, std::int16_t version)
{
  allFields(f, version);
  if constexpr (F::kWrites)
    return;
  if (version < kComponentsVersion) {
    componentFlags = 0;
    for (auto& location : railLocations)
      location.secondHeight = location.height;
  }
  if (version < kBalusterCountVersion)
    balusterCount = 0;
}

template <class F> void QorRailingStyleData::allFields(F& f, std::int16_t version)
{
  const bool grown = version >= kComponentsVersion;
  for (auto& rail : rails) {
    if constexpr (!F::kWrites)
      rail = std::make_unique<QorRailingPath>();
    rail->fields(f);
  }
  for (auto& post : posts) {
    if constexpr (!F::kWrites)
      post = std::make_unique<QorRailingPost>();
    post->fields(f);
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    for (int index = 0; index < 2; ++index) {
      f.real(44, extensionLengths[slot][index]);
      f.integer(73, extensionUsed[slot][index]);
    }
  }
  f.integer(280, furtherExtensions);
  f.integer(281, firstHalfOff);
  f.integer(282, secondHalfOff);
  f.integer(283, extensionsLocked);
  f.integer(284, postLocationsLocked);
  f.integer(285, railLocationsLocked);
  f.integer(286, railLocationsOn);
  for (auto& location : railLocations) {
    location.fields(f);
    if (grown)
      f.real(47, location.secondHeight);
  }
  f.integer(287, postLocationsOn);
  f.integer(288, postsAtVertices);
  f.integer(289, balustersOn);
  f.real(45, postSpacing);
  f.real(46, balusterSpacing);
  f.integer(90, postLocationCount);
  if (grown)
    f.integer(93, componentFlags);
  if (version >= kBalusterCountVersion) {
    f.integer(290, balusterCountSwitch);
    f.integer(94, balusterCount);
  }
  for (auto* list : {&customBlocks, &customProfiles}) {
    int count = static_cast<int>(list->size());
    f.integer(91, count);
    const bool fits = count >= 0 && count <= kMaximumCustom;
    damaged = damaged || !fits;
    if constexpr (!F::kWrites)
      list->resize(fits ? std::size_t(count) : 0);
    for (auto& record : *list) {
      f.integer(92, record.component);
      f.id(341, record.id);
    }
  }
}
