// QorDbRailing.h - the railing: a path of lines and arcs in its own
// coordinates (owned), the rails along it at their heights, the posts the railing places between
// its fixed posts and the balusters between the posts. Setters refuse what is invalid with a status
// and leave the railing unchanged.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "QorDbGeo.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexClass.h"
#include "QorGePolyline2d.h"

/// A post that stays where it was put: its distance along the path, from
/// the start or, with kFromEnd in its flags, from the end.
struct QOR_EDIFEX_API QorRailingFixedPost {
  static constexpr int kFromEnd = 2;
  double distance = 0.0;
  int flags = 0;
  int hidden = 0;

  bool operator==(const QorRailingFixedPost&) const = default;
};

/// What the railing places from its path and settings; worked out when first
/// asked for after a change, never filed.
struct QOR_EDIFEX_API QorRailingLayout {
  /// The path's vertices, the distance along it at each and their elevations.
  std::vector<KyGePoint2d> vertices;
  std::vector<double> distances;
  std::vector<double> elevations;
  /// One a segment: 0 for a line, else the arc's bulge (the tangent of a
  /// quarter of its sweep, positive counter-clockwise).
  std::vector<double> bulges;
  /// Every post in path order, and whether each stands at a fixed post or
  /// an end of the path rather than between them.
  std::vector<double> posts;
  std::vector<char> fixed;
  std::vector<double> balusters;
  bool refused = false;

  /// A rail's height above the path at a distance along it: `first` where
  /// the path is level, `second` where it slopes (along a stair's flight),
  /// going over from one to the other along the segment between them.
  double heightAtDistance(double distance, double first, double second) const;
  /// The segment that holds a distance along the path (the first or last
  /// one beyond the ends); needs two vertices.
  std::size_t segmentAt(double distance) const;
  /// The point of the segment at a distance along the path (kept within the
  /// segment), at the path's height there; `direction`, when given, the way
  /// the path runs there.
  KyGePoint3d pointOn(std::size_t segment, double distance,
                      KyGeVector2d* direction = nullptr) const;
};

/// Everything a railing files, read aside before it replaces the railing's
/// so a damaged record changes nothing.
struct QOR_EDIFEX_API QorRailingData {
  enum Rail : int { kGuardrail = 0, kHandrail = 1, kBottomRail = 2 };
  static constexpr int kRailCount = 3;
  /// More posts, or balusters, than any railing has.
  static constexpr int kMaximumPosts = 1000000;
  /// More vertices than any railing path has.
  static constexpr int kMaximumVertices = 1000000;

  KyDbObjectId styleId;
  std::unique_ptr<QorGePolyline2d> path;
  /// Heights of the path's vertices; empty for a level path at 0.
  std::vector<double> elevations;
  int componentFlags = 1 | 2 | 8 | 32;
  std::array<double, kRailCount> railHeights{1000.0, 900.0, 100.0};
  /// Each rail's height where the path slopes; records from before it was
  /// kept take the rail's height.
  std::array<double, kRailCount> secondHeights{1000.0, 900.0, 100.0};
  std::array<double, kRailCount> railOffsets{0.0, 0.0, 0.0};
  /// How many bottom rails, and the distance between them.
  int bottomRailCount = 1;
  double bottomRailSpacing = 100.0;
  /// Where each rail runs: on the left (kLeftSide) or the right (kRightSide)
  /// of the path at the offset's size, at the offset itself (kByOffset, left
  /// positive), or centred on the posts (kCentred; kCentredHandrail is the
  /// handrail's own code for it). Filed in the numbering of older records,
  /// where 0 was by offset, 1 left and 2 right.
  enum Placement : int {
    kLeftSide = 0,
    kRightSide = 1,
    kByOffset = 2,
    kCentred = 3,
    kCentredHandrail = 4
  };
  std::array<int, kRailCount> railPlacements{kByOffset, kByOffset, kByOffset};
  double postSpacing = 1200.0;
  double balusterSpacing = 120.0;
  double postHeight = 1000.0;
  double balusterHeight = 900.0;
  /// Where a rail's end reaches: the end (0) or the start (1) at a floor
  /// level, the end (2) or the start (3) at a landing.
  enum ExtensionPosition : int {
    kEndAtFloor = 0,
    kStartAtFloor = 1,
    kEndAtLanding = 2,
    kStartAtLanding = 3,
  };
  static constexpr int kExtensionPositions = 4;
  /// Each rail's extension by position, negative where it falls short, and
  /// its flag, kept for the railing's editors (it changes no rail).
  std::array<std::array<double, kRailCount>, kExtensionPositions> extensions{};
  std::array<std::array<int, kRailCount>, kExtensionPositions> extensionFlags{};
  /// The positions the path's start and end reach: a free railing's are at
  /// floor level, a stair's follow its flight.
  int startPosition = kStartAtFloor;
  int endPosition = kEndAtFloor;
  /// 1: the extensions at the floor-level ends (the landing ends) are left
  /// out of editing, as the style's two half switches leave them.
  int floorExtensionSwitch = 0;
  int landingExtensionSwitch = 0;
  std::vector<QorRailingFixedPost> fixedPosts;
  /// The railing's own main-post, sub-post and baluster descriptions: how
  /// far each reaches past the top rail and below the path.
  enum Description : int { kMainPost = 0, kSubPost = 1, kBaluster = 2 };
  std::array<QorRailingPost, 3> descriptions;
  /// 1: so many balusters between neighbouring posts, whatever their
  /// distance, instead of the baluster spacing.
  int balusterCountSwitch = 0;
  int balusterCount = 8;
  /// How near an end of the path a fixed post stands in for the end's
  /// post: within it the end has no post of its own.
  double endPostDistance = 0.0;
  /// Bits 1 << Description: the descriptions whose reach was changed, which
  /// the parts placed and drawn then take instead of the style's. Records
  /// from before it was kept draw as they did, by the style's.
  int changedReach = 0;
  /// The level whose record added the second heights and the extension
  /// switches, the one that keeps the extensions by position, the one with
  /// the post descriptions and the baluster count and the one that marks
  /// changed reaches, from which records read as today's.
  static constexpr std::int16_t kSecondHeightsVersion = 42;
  static constexpr std::int16_t kPositionsVersion = 43;
  static constexpr std::int16_t kDescriptionsVersion = 44;
  static constexpr std::int16_t kReachVersion = 45;
  static constexpr std::int16_t kGrownVersion = kReachVersion;
  /// Set by a read that met a count no railing has; not filed.
  bool damaged = false;
  mutable std::shared_ptr<const QorRailingLayout> layout;

  QorRailingData();
  QorRailingData(QorRailingData&&) = default;
  QorRailingData& operator=(QorRailingData&&) = default;
  QorRailingData copy() const;
  bool isValid() const;
  /// Bits 1 to 64 of QorDbRailing::ComponentBit, with a guardrail or a handrail.
  static bool isComponentSet(int flags) { return flags >= 0 && flags < 128 && (flags & 3) != 0; }
  /// The highest placement code a rail takes: the handrail has one more.
  static int lastRailPlacement(int rail) { return rail == kHandrail ? kCentredHandrail : kCentred; }
  /// A placement in the filed numbering and back; codes past 2 file as
  /// themselves.
  static int filedRailPlacement(int placement);
  static int railPlacementFiled(int filed);
  /// How far to the left of the path a rail runs for its offset.
  double railSideways(int rail) const;
  bool operator==(const QorRailingData& other) const;
  template <class F> void fields(F& f) { allFields(f, kGrownVersion); }
  /// The records of levels 41 (without the second heights) and 42, which
  /// kept each rail's extensions at its start and its end, 43, without the
  /// post descriptions and the baluster count, and 44, without the marks.
  template <class F> void olderFields(F& f, std::int16_t version);

private:
  template <class F> void allFields(F& f, std::int16_t version);
};

class QorDbAnchorRailingToObjects;
class QorDbRailingStyle;

class QOR_EDIFEX_API QorDbRailing : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbRailing, 45)

public:
  enum ComponentBit : int {
    kHandrailBit = 1,
    kGuardrailBit = 2,
    kBottomRailBit = 4,
    kMainPostBit = 8,
    kSubPostBit = 16,
    kBalusterBit = 32,
    kCornerPostBit = 64,
  };

  /// A railing 1000 long along X.
  QorDbRailing();
  ~QorDbRailing() override;

  // The path, owned, in railing coordinates.
  const QorGePolyline2d* path() const { return mData.path.get(); }
  /// Takes a path of line segments and circular arcs no shorter than the
  /// equal-point tolerance, its vertices at `elevation`; refused (and
  /// deleted) otherwise, as is an arc that closes on itself.
  Kymo::ErrorStatus setPath(std::unique_ptr<QorGePolyline2d> path, double elevation = 0.0);
  Kymo::ErrorStatus setPathPoints(const std::vector<KyGePoint2d>& points, double elevation = 0.0);
  /// A path with one height a vertex, in one change; refused (and the
  /// path deleted) as `setPath` refuses and for heights not one a vertex.
  Kymo::ErrorStatus setPathAndElevations(std::unique_ptr<QorGePolyline2d> path,
                                         const std::vector<double>& elevations);
  double pathLength() const;
  /// One height per path vertex, as a stair's nosings or objects below give.
  const std::vector<double>& vertexElevations() const { return mData.elevations; }
  Kymo::ErrorStatus setVertexElevations(const std::vector<double>& elevations);
  /// The height of the path at a distance along it.
  double elevationAt(double distance) const;
  /// The path as an object its editors hand a changed copy to
  /// (QorRailingPath::setPath); owned by the railing.
  QorRailingPath* railingPath() { return &mWholePath; }
  const QorRailingPath* railingPath() const { return &mWholePath; }
  /// The path's vertices at their heights, in railing coordinates.
  Kymo::ErrorStatus getPathPoints(std::vector<KyGePoint3d>& points) const;
  /// The point at a distance from the path's start, at its height there;
  /// eInvalidInput for a distance off the path.
  Kymo::ErrorStatus getPointAtDistance(double distance, KyGePoint3d& point) const;
  /// A rail's height above the path at a distance: `first` where the path
  /// is level, `second` where it slopes.
  double heightAtDistance(double distance, double first, double second) const;
  /// As `setPath`, the vertex heights kept when the vertices stay as many
  /// (a grip moved a vertex or an edge, or lengthened an end), else level.
  Kymo::ErrorStatus setPathKeepingHeights(std::unique_ptr<QorGePolyline2d> path);

  /// The style as the display sets' classification filters ask it.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = mData.styleId;
    return Kymo::eOk;
  }
  KyDbObjectId styleId() const { return mData.styleId; }
  /// A railing style of the drawing; null or anything else is refused.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  int componentFlags() const { return mData.componentFlags; }
  /// Bits 1 to 64; a railing keeps a guardrail or a handrail.
  Kymo::ErrorStatus setComponentFlags(int flags);
  bool hasComponent(int bit) const { return (mData.componentFlags & bit) != 0; }

  // Rails 0 (guardrail), 1 (handrail) and 2 (bottom rail).
  double railHeight(int rail) const;
  Kymo::ErrorStatus setRailHeight(int rail, double height);
  /// Where the path slopes.
  double railSecondHeight(int rail) const;
  Kymo::ErrorStatus setRailSecondHeight(int rail, double height);
  /// The rail's height above the path at a distance along it.
  double railHeightAt(int rail, double distance) const;
  double railOffset(int rail) const;
  Kymo::ErrorStatus setRailOffset(int rail, double offset);
  int railPlacement(int rail) const;
  Kymo::ErrorStatus setRailPlacement(int rail, int placement);
  int bottomRailCount() const { return mData.bottomRailCount; }
  double bottomRailSpacing() const { return mData.bottomRailSpacing; }
  /// At least 1 rail, a spacing above 0.
  Kymo::ErrorStatus setBottomRails(int count, double spacing);
  /// By position (QorRailingData::ExtensionPosition) and rail, named by
  /// its component bit: kHandrailBit, kGuardrailBit or kBottomRailBit. A
  /// length may be negative: the rail then falls short of that end.
  /// eInvalidIndex for another position or rail.
  double extension(int position, int rail) const;
  Kymo::ErrorStatus setExtension(int position, int rail, double length);
  bool extensionFlag(int position, int rail) const;
  Kymo::ErrorStatus setExtensionFlag(int position, int rail, bool on);
  /// The positions the path's start and end reach.
  int startExtensionPosition() const { return mData.startPosition; }
  int endExtensionPosition() const { return mData.endPosition; }
  bool floorExtensionSwitch() const { return mData.floorExtensionSwitch != 0; }
  Kymo::ErrorStatus setFloorExtensionSwitch(bool on);
  bool landingExtensionSwitch() const { return mData.landingExtensionSwitch != 0; }
  Kymo::ErrorStatus setLandingExtensionSwitch(bool on);
  // Each rail's values by its own name, as the railing's editors ask them.
  double guardrailHeight() const { return railHeight(QorRailingData::kGuardrail); }
  Kymo::ErrorStatus setGuardrailHeight(double height);
  double guardrailSecondHeight() const { return railSecondHeight(QorRailingData::kGuardrail); }
  Kymo::ErrorStatus setGuardrailSecondHeight(double height);
  double guardrailOffset() const { return railOffset(QorRailingData::kGuardrail); }
  Kymo::ErrorStatus setGuardrailOffset(double offset);
  int guardrailPlacement() const { return railPlacement(QorRailingData::kGuardrail); }
  Kymo::ErrorStatus setGuardrailPlacement(int placement);
  double handrailHeight() const { return railHeight(QorRailingData::kHandrail); }
  Kymo::ErrorStatus setHandrailHeight(double height);
  double handrailSecondHeight() const { return railSecondHeight(QorRailingData::kHandrail); }
  Kymo::ErrorStatus setHandrailSecondHeight(double height);
  double handrailOffset() const { return railOffset(QorRailingData::kHandrail); }
  Kymo::ErrorStatus setHandrailOffset(double offset);
  int handrailPlacement() const { return railPlacement(QorRailingData::kHandrail); }
  Kymo::ErrorStatus setHandrailPlacement(int placement);
  double bottomRailHeight() const { return railHeight(QorRailingData::kBottomRail); }
  Kymo::ErrorStatus setBottomRailHeight(double height);
  double bottomRailSecondHeight() const { return railSecondHeight(QorRailingData::kBottomRail); }
  Kymo::ErrorStatus setBottomRailSecondHeight(double height);
  double bottomRailOffset() const { return railOffset(QorRailingData::kBottomRail); }
  Kymo::ErrorStatus setBottomRailOffset(double offset);
  int bottomRailPlacement() const { return railPlacement(QorRailingData::kBottomRail); }
  Kymo::ErrorStatus setBottomRailPlacement(int placement);
  Kymo::ErrorStatus setBottomRailCount(int count);
  Kymo::ErrorStatus setBottomRailSpacing(double spacing);

  // Posts and balusters.
  double postSpacing() const { return mData.postSpacing; }
  /// Refuses a spacing not above 0 or one that would place more posts than
  /// a railing has.
  Kymo::ErrorStatus setPostSpacing(double spacing);
  double balusterSpacing() const { return mData.balusterSpacing; }
  Kymo::ErrorStatus setBalusterSpacing(double spacing);
  double postHeight() const { return mData.postHeight; }
  Kymo::ErrorStatus setPostHeight(double height);
  double balusterHeight() const { return mData.balusterHeight; }
  Kymo::ErrorStatus setBalusterHeight(double height);
  /// On: `balusterCount` balusters between neighbouring posts instead of
  /// the baluster spacing.
  bool balusterCountSwitch() const { return mData.balusterCountSwitch != 0; }
  Kymo::ErrorStatus setBalusterCountSwitch(bool on);
  int balusterCount() const { return mData.balusterCount; }
  /// At least 1; refused when the balusters would be more than a railing has.
  Kymo::ErrorStatus setBalusterCount(int count);
  /// A shown fixed post no further than this from an end stands in for
  /// the end's post, so that end has none of its own.
  double endPostDistance() const { return mData.endPostDistance; }
  /// 0 or more.
  Kymo::ErrorStatus setEndPostDistance(double distance);
  /// The railing's own post descriptions, whose changes go into the
  /// railing's undo record; null for a component the railing has not.
  /// Without a style the railing's parts are these; with one they reach
  /// as far as these say once their reach was changed.
  QorRailingPost* mainPost() { return description(QorRailingData::kMainPost); }
  const QorRailingPost* mainPost() const { return description(QorRailingData::kMainPost); }
  QorRailingPost* subPost() { return description(QorRailingData::kSubPost); }
  const QorRailingPost* subPost() const { return description(QorRailingData::kSubPost); }
  QorRailingPost* baluster() { return description(QorRailingData::kBaluster); }
  const QorRailingPost* baluster() const { return description(QorRailingData::kBaluster); }

  // Fixed posts, numbered among themselves.
  int fixedPostCount() const { return static_cast<int>(mData.fixedPosts.size()); }
  /// At a distance from the start, or from the end with flag
  /// QorRailingFixedPost::kFromEnd; `update` lays the posts out anew now.
  Kymo::ErrorStatus addFixedPost(double distance, int flags, bool update = true);
  Kymo::ErrorStatus removeFixedPost(int index);
  Kymo::ErrorStatus removeAllFixedPosts();
  Kymo::ErrorStatus setFixedPostHidden(int index, bool hidden);
  bool isFixedPostHidden(int index) const;
  double fixedPostDistance(int index) const;
  int fixedPostFlags(int index) const;
  /// The distance from the path start; -1 outside the list.
  double fixedPostPosition(int index) const;
  /// The same as a status: eInvalidIndex outside the list.
  Kymo::ErrorStatus getFixedPostDistance(int index, double& distance) const;
  Kymo::ErrorStatus getFixedPostPoint(int index, KyGePoint3d& point) const;
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus getFixedPostFlags(int index, int& flags) const;
  /// Moves the post to a distance measured as its flags say; a length of 0
  /// or more, the railing unchanged otherwise.
  Kymo::ErrorStatus setFixedPostDistance(int index, double distance);

  // Every post the railing has, in path order: fixed ones that are shown,
  // the path's ends and the posts placed between them.
  int postCount() const;
  double postPosition(int index) const;
  /// True for a post at a fixed post or at an end of the path.
  bool isFixedPostAt(int index) const;
  /// The post's foot on the path; eInvalidIndex outside 0 to count - 1.
  Kymo::ErrorStatus getPostPoint(int index, KyGePoint3d& point) const;
  int balusterInstanceCount() const;
  double balusterPosition(int index) const;
  Kymo::ErrorStatus getBalusterPoint(int index, KyGePoint3d& point) const;
  /// The rail's run at its height and offset, with its extensions; empty for
  /// a rail the railing has not. A bottom rail of several runs answers the
  /// lowest. Arcs come as chords no more than kRailingArcStep of sweep.
  std::vector<KyGePoint3d> railRun(int rail) const;

  // The parts placed, each with its component's profile (the style's, or
  // without one the railing's own description) and where it stands; the
  // railing keeps them, null outside 0 to count - 1.
  /// The post's kind is 8 (main post: at an end or a fixed post), 16
  /// (sub-post, between them, with sub-posts) or 64 (corner post, at a bend
  /// of the path, with corner posts).
  const QorRailingPost* post(int index) const;
  const QorRailingPost* balusterAt(int index) const;
  /// What the parts of a description (QorRailingData::Description) take: the
  /// style's component, or without a style the railing's own description,
  /// reaching as far as the railing's description once its reach was
  /// changed.
  QorRailingPost placedDescription(int which, const QorDbRailingStyle* style) const;
  /// A run a rail the railing has, bottom rails one a rail stacked by
  /// their spacing; each with its points.
  int handrailCount() const;
  int guardrailCount() const;
  int bottomRailRunCount() const;
  const QorRailingPath* handrail(int index) const;
  const QorRailingPath* guardrail(int index) const;
  const QorRailingPath* bottomRail(int index) const;

  /// The path runs the other way; fixed posts and rails stay where they are.
  /// On a stair, whose flight gives the path its direction, the path and
  /// posts stay and the rails change sides.
  Kymo::ErrorStatus reverse();
  /// Bit of `cleanupWithObjects`: ends that run into an object are cut back.
  static constexpr int kCleanupEnds = 4;
  /// Each end of the path that lies inside an object's plan extents is cut
  /// back to where the path leaves it (then the next object's, where they
  /// overlap); fixed posts keep their places on the ground. Refused for
  /// other flags, an id that is no entity (eNotThatKindOfClass), a railing
  /// on a stair, which takes its path from the stair (eNotApplicable), and
  /// a path that would be left without length; the railing unchanged then.
  Kymo::ErrorStatus cleanupWithObjects(const std::vector<KyDbObjectId>& objects, int flags);
  /// Bits of `elevateToObjects`. kElevateAtPosts is always given; with
  /// kElevateFollowSurface the railing follows the objects' surface rather
  /// than their heights at its posts; with kElevateAnchored it keeps to the
  /// objects, anchored to them, when they change.
  static constexpr int kElevateAtPosts = 2 | 4;
  static constexpr int kElevateFollowSurface = 1;
  static constexpr int kElevateAnchored = 0x10;
  /// The path's vertices rise to the tops of the objects below them (see
  /// QorDbAnchorRailingToObjects), at its posts only without
  /// kElevateFollowSurface. Refused for flags without
  /// kElevateAtPosts or with other bits (eInvalidInput) and for an id that
  /// is no entity, the railing unchanged.
  Kymo::ErrorStatus elevateToObjects(const std::vector<KyDbObjectId>& objects, int flags);
  /// The heights the anchor's objects give the path's vertices, the railing
  /// standing in `ecs`: each vertex its own or, at post locations only,
  /// straight between the heights at the posts.
  Kymo::ErrorStatus objectElevations(const QorDbAnchorRailingToObjects& anchor,
                                     const KyGeMatrix3d& ecs,
                                     std::vector<double>& elevations) const;
  /// Follows its anchor (a stair's flight), takes the locations its style
  /// locks and lays the posts out anew;
  /// refused with the railing unchanged when the anchor can't be followed
  /// or the posts would be more than a railing has.
  Kymo::ErrorStatus recompute();
  /// What the railing's editors call after a change: recompute.
  Kymo::ErrorStatus update() { return recompute(); }
  /// The style's locations where it sets them (only those it locks, with
  /// `lockedOnly`); refused, unchanged, when they would place too many posts.
  Kymo::ErrorStatus takeStyleLocations(const QorDbRailingStyle& style, bool lockedOnly);

  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus ownerModified(const KyDbObject* sender) override;
  /// The railing automation class: the host makes a railing's settings
  /// object by it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  const QorRailingData& data() const { return mData; }

private:
  struct Placed;
  QorRailingPost* description(int which);
  const QorRailingPost* description(int which) const;
  int runCount(int rail) const;
  const QorRailingPath* run(int rail, int index) const;
  /// The placed parts, emptied when the layout they stand on changed.
  Placed& placed() const;
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  /// A change that is refused when the layout it gives places too many posts.
  template <class Change> Kymo::ErrorStatus checkedChange(Change&& apply);
  const QorRailingLayout& layout() const;
  /// The posts and balusters worked out now; refused past the cap.
  Kymo::ErrorStatus layOutAnew();
  KyGePoint3d pointAt(double distance) const;

  QorRailingData mData;
  QorRailingPath mWholePath;
  mutable std::unique_ptr<Placed> mPlaced;
};

/// Arcs of a rail's run are drawn as chords of no more than this sweep.
inline constexpr double kRailingArcStep = std::numbers::pi / 16;

/// The vertices of a curve of lines and circular arcs, and each segment's
/// bulge when asked for; empty for a curve with another kind of segment or an
/// arc that closes on itself.
QOR_EDIFEX_API std::vector<KyGePoint2d> qorPolylineVertices(const QorGeCompCurve2d* path,
                                                            std::vector<double>* bulges = nullptr);

/// A railing path through the points, segment i an arc of bulge bulges[i]
/// where that is not 0 (no bulges: all lines), a point given twice making
/// no segment; null for fewer than two points, bulges not one a segment, or
/// an arc that can't be made.
QOR_EDIFEX_API std::unique_ptr<QorGePolyline2d>
qorRailingPolyline(const std::vector<KyGePoint2d>& points, const std::vector<double>& bulges = {});

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenRailing(QorDbRailing*& railing, KyDbObjectId id,
                                                KyDbOpenMode mode, bool openErased = false);
/// Places the railing's posts anew between its fixed posts.
QOR_EDIFEX_API Kymo::ErrorStatus qorRedistributeRailingPosts(QorDbRailing* railing);
/// The layout of `data`: posts at equal distances no more than the spacing
/// apart between neighbouring fixed posts and the path's ends, balusters
/// likewise between posts. O(L / s + f log f).
QOR_EDIFEX_API QorRailingLayout qorLayOutRailing(const QorRailingData& data);

template <class F> void QorRailingData::olderFields(F& f, std::int16_t version)
{
  allFields(f, version);
  if (version < kSecondHeightsVersion)
    secondHeights = railHeights;
}

template <class F> void QorRailingData::allFields(F& f, std::int16_t version)
{
  const bool grown = version >= kSecondHeightsVersion;
  const bool byPosition = version >= kPositionsVersion;
  f.id(340, styleId);
  f.integer(91, componentFlags);
  for (int i = 0; i < kRailCount; ++i) {
    f.real(40, railHeights[i]);
    f.real(41, railOffsets[i]);
    int placement = filedRailPlacement(railPlacements[i]);
    f.integer(70, placement);
    if constexpr (!F::kWrites)
      railPlacements[i] = railPlacementFiled(placement);
    if (!byPosition) {
      // Older records kept a start and an end: they reach wherever that
      // end stands, at a floor level or a landing.
      f.real(42, extensions[kStartAtFloor][i]);
      f.real(43, extensions[kEndAtFloor][i]);
      if constexpr (!F::kWrites) {
        extensions[kStartAtLanding][i] = extensions[kStartAtFloor][i];
        extensions[kEndAtLanding][i] = extensions[kEndAtFloor][i];
      }
    }
  }
  f.integer(71, bottomRailCount);
  f.real(44, bottomRailSpacing);
  f.real(45, postSpacing);
  f.real(46, balusterSpacing);
  f.real(47, postHeight);
  f.real(48, balusterHeight);
  for (int i = 0; i < kRailCount && grown; ++i)
    f.real(49, secondHeights[i]);
  if (grown) {
    f.integer(290, floorExtensionSwitch);
    f.integer(291, landingExtensionSwitch);
  }
  for (int position = 0; position < kExtensionPositions && byPosition; ++position) {
    for (int i = 0; i < kRailCount; ++i) {
      f.real(42, extensions[position][i]);
      f.integer(95, extensionFlags[position][i]);
    }
  }
  if (byPosition) {
    f.integer(96, startPosition);
    f.integer(97, endPosition);
  }
  if (version >= kDescriptionsVersion) {
    for (QorRailingPost& description : descriptions)
      description.fields(f);
    f.integer(292, balusterCountSwitch);
    f.integer(98, balusterCount);
    f.real(141, endPostDistance);
  }
  if (version >= kReachVersion)
    f.integer(293, changedReach);
  int posts = static_cast<int>(fixedPosts.size());
  f.integer(92, posts);
  const bool postsFit = posts >= 0 && posts <= kMaximumPosts;
  if constexpr (!F::kWrites)
    fixedPosts.resize(postsFit ? std::size_t(posts) : 0);
  for (QorRailingFixedPost& post : fixedPosts) {
    f.real(140, post.distance);
    f.integer(93, post.flags);
    f.integer(94, post.hidden);
  }
  // The path last: its own groups follow the railing's.
  int count = static_cast<int>(elevations.size());
  f.integer(90, count);
  const bool elevationsFit = count >= 0 && count <= kMaximumVertices;
  if constexpr (!F::kWrites)
    elevations.resize(elevationsFit ? std::size_t(count) : 0);
  for (double& elevation : elevations)
    f.real(38, elevation);
  f.object(path);
  if constexpr (!F::kWrites)
    damaged = !elevationsFit || !postsFit;
}
