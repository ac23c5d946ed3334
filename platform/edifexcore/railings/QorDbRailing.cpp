// QorDbRailing.cpp - the railing's values and refusals, the posts and
// balusters it places along lines and arcs, its rails, reverse, cleanup
// against objects, recompute, filing and listing.
#include "QorDbRailing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>

#include "KyDbEntity.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorGeBulge.h"
#include "QorGeSegment2d.h"
#include "QorRailingAnchors.h"

// Places posts, balusters and rails along a path of lines and arcs, and keeps the values they come
// from. Setters refuse bad input, then write through change, which drops the cached layout, or
// through checkedChange, which tries the new values on a copy and refuses them if they place too
// many posts or balusters. Queries go through layout, which calls qorLayOutRailing when nothing is
// cached, and turn its distances into points. The parts given out by post, balusterAt and run are
// built from those points, the style's components and the railing's own descriptions, and belong
// to the layout of the moment. recompute brings in what an anchor or a locking style dictates, and
// reverse and cleanupWithObjects rewrite the path together with the values measured along it.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbRailing, QorDbGeo, 893, "QOR_RAILING")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbRailing, QorDbGeo)

Kymo::ErrorStatus qorOpenRailing(QorDbRailing*& railing, KyDbObjectId id, KyDbOpenMode mode,
                                 bool openErased)
{
  return QorDbRailing::open(railing, id, mode, openErased);
}

namespace {

/// The same vertices and arcs within the tolerance: a file keeps an arc by
/// its ends and bulge, and the arc made again from them differs in the last bits.
bool isSameRailingPath(const QorGePolyline2d* a, const QorGePolyline2d* b)
{
  // A path that is missing, or that qorPolylineVertices cannot read, gives no vertices, so two
  // such paths count as the same. The four-iterator form of equal also compares the counts, so a
  // path with one vertex more is different.
  std::vector<double> bulgesA, bulgesB;
  const std::vector<KyGePoint2d> verticesA = qorPolylineVertices(a, &bulgesA);
  const std::vector<KyGePoint2d> verticesB = qorPolylineVertices(b, &bulgesB);
  const auto sameBulge = [](double x, double y) { return std::fabs(x - y) <= 1e-12; };
  return std::equal(verticesA.begin(), verticesA.end(), verticesB.begin(), verticesB.end(),
                    [](const KyGePoint2d& p, const KyGePoint2d& q) { return p.isEqualTo(q); }) &&
         std::equal(bulgesA.begin(), bulgesA.end(), bulgesB.begin(), bulgesB.end(), sameBulge);
}

/// The circle of an arc from `a` to `b` with a bulge other than 0, and its
/// start angle and signed sweep.
struct QorRailingArc {
  KyGePoint2d centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;
};

// The bulge is the tangent of a quarter of the sweep, positive for a counter-clockwise arc, and
// must not be 0 because the centre divides by it. From (0, 0) to (2, 0) with bulge 1 the centre
// offset is (1 - 1) / 4 = 0, so the centre is (1, 0), the radius 1, the start angle pi and the
// sweep 4 * atan(1) = pi: a half circle that passes below the chord.
QorRailingArc railingArcOf(const KyGePoint2d& a, const KyGePoint2d& b, double bulge)
{
  const KyGeVector2d chord = b - a;
  const KyGeVector2d left(-chord.y, chord.x);
  // The centre lies off the chord's middle by cot(sweep / 2) half chords.
  QorRailingArc arc;
  arc.centre = a + chord * 0.5 + left * ((1.0 - bulge * bulge) / (4.0 * bulge));
  arc.radius = arc.centre.distanceTo(a);
  arc.start = std::atan2(a.y - arc.centre.y, a.x - arc.centre.x);
  arc.sweep = 4.0 * std::atan(bulge);
  return arc;
}

// A bulge of exactly 0 marks a line and takes the chord's length, which also keeps railingArcOf
// from dividing by zero. The half circle over a chord of 2 gives radius 1 times pi, about 3.14.
double railingSegmentLength(const KyGePoint2d& a, const KyGePoint2d& b, double bulge)
{
  if (bulge == 0.0)
    return a.distanceTo(b);
  const QorRailingArc arc = railingArcOf(a, b, bulge);
  return arc.radius * std::fabs(arc.sweep);
}

/// The distance along the path at each vertex.
std::vector<double> railingVertexDistances(const std::vector<KyGePoint2d>& vertices,
                                           const std::vector<double>& bulges)
{
  std::vector<double> distances;
  distances.reserve(vertices.size());
  double along = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // The bulge at i - 1 belongs to the segment that ends at vertex i, so there is one bulge fewer
    // than there are vertices. The first distance is 0 and the last is the length of the whole
    // path; no vertices give no distances.
    if (i > 0)
      along += railingSegmentLength(vertices[i - 1], vertices[i], bulges[i - 1]);
    distances.push_back(along);
  }
  return distances;
}

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). Positive sideways offsets of the rails
// are measured this way, so left means left when walking along the path.
KyGeVector2d railingLeftOf(const KyGeVector2d& direction)
{
  return {-direction.y, direction.x};
}

// The finite test turns away infinity as well as NaN. The floor itself is refused, so a spacing
// that passes with floor 0 can be divided by.
bool isRailingValueAbove(double value, double floor)
{
  return std::isfinite(value) && value > floor;
}

// Unlike isRailingValueAbove with floor 0, this lets 0 through: a fixed post may stand right at an
// end, and the end-post distance may be nothing.
bool isRailingLength(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

bool isRailIndex(int rail)
{
  return rail >= 0 && rail < QorRailingData::kRailCount;
}

/// How many equal parts no longer than `spacing` a span needs (at least one).
long long railingPartsOf(double span, double spacing)
{
  // A span a hair over a whole number of spacings takes no extra part.
  const double parts = std::ceil(span / spacing - 1e-9);
  // A span of 2900 with spacing 1000 gives ceil(2.9) = 3 parts of about 967 each. A span of 0
  // still gives one part, so the callers never divide by zero parts.
  return std::max(1LL, static_cast<long long>(parts));
}

/// `points` from each position to the next split in equal parts no longer
/// than `spacing` (or, with `parts` above 0, in so many parts): the inner
/// points of each span; false past `cap` points.
bool splitRailingSpans(const std::vector<double>& ends, double spacing, std::size_t cap,
                       std::vector<double>& points, std::vector<char>* fixed,
                       long long partsEach = 0)
{
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double span = ends[i + 1] - ends[i];
    // A count in partsEach wins over the spacing, so each span is then cut into the same number of
    // parts whatever its length.
    const long long parts = partsEach > 0 ? partsEach : railingPartsOf(span, spacing);
    // The test comes before the points are added, so a tiny spacing on a long path is refused
    // without first filling memory. The points already added for earlier spans stay behind, and
    // the caller has to clear them.
    if (points.size() + std::size_t(parts) > cap)
      return false;
    // Counting from 1 and stopping short of parts leaves out both ends of the span. Each point is
    // worked out from the span's start rather than from the point before it, so rounding does not
    // add up along the span.
    for (long long k = 1; k < parts; ++k) {
      points.push_back(ends[i] + span * double(k) / double(parts));
      if (fixed)
        fixed->push_back(0);
    }
    // With a list of marks the span's end is a point too, marked 1 while the inner ones are 0.
    // That is how posts are made. Balusters pass no list and so get inner points alone, which
    // keeps them off the posts.
    if (fixed) {
      points.push_back(ends[i + 1]);
      fixed->push_back(1);
    }
  }
  return true;
}

} // namespace

// Gives the vertices in order and, if asked, one bulge for each segment, 0 for a line. The result
// is empty for a null path, for one without segments, and for one with a segment that is neither a
// line nor a circular arc with a bulge. Callers take an empty result as the sign of a path a
// railing cannot use, so it must be tested before the path is used further.
std::vector<KyGePoint2d> qorPolylineVertices(const QorGeCompCurve2d* path,
                                             std::vector<double>* bulges)
{
  std::vector<KyGePoint2d> vertices;
  if (!path || path->numSegments() == 0)
    return vertices;
  vertices.reserve(std::size_t(path->numSegments()) + 1);
  vertices.push_back(path->segmentAt(0)->startPoint());
  if (bulges)
    bulges->clear();
  for (int i = 0; i < path->numSegments(); ++i) {
    const QorGeSegment2d* segment = path->segmentAt(i);
    const double bulge = segment->isLine() ? 0.0 : segment->bulge();
    // A curve that is no circular arc cannot be carried by two ends and a bulge, and an arc with
    // bulge 0 would later be read as a line. Either one empties the whole result instead of
    // bending the path into something else.
    if (!segment->isLine() && (!segment->circularArc() || bulge == 0.0))
      return {};
    if (bulges)
      bulges->push_back(bulge);
    vertices.push_back(segment->endPoint());
  }
  return vertices;
}

// Builds the path from points and one bulge for each gap between them; no bulges at all means
// straight lines throughout. Fewer than two points, a wrong number of bulges or an arc that cannot
// be made gives null. Points that repeat their neighbour are skipped, so the path can have fewer
// vertices than points were given, and none if the points all coincide.
std::unique_ptr<QorGePolyline2d> qorRailingPolyline(const std::vector<KyGePoint2d>& points,
                                                    const std::vector<double>& bulges)
{
  if (points.size() < 2 || (!bulges.empty() && bulges.size() + 1 != points.size()))
    return nullptr;
  auto path = std::make_unique<QorGePolyline2d>();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // A point given twice makes no segment.
    if (points[i].isEqualTo(points[i + 1]))
      continue;
    const double bulge = bulges.empty() ? 0.0 : bulges[i];
    std::unique_ptr<KyGeCurve2d> curve;
    if (bulge == 0.0) {
      curve = std::make_unique<KyGeLineSeg2d>(points[i], points[i + 1]);
    } else {
      auto arc = std::make_unique<KyGeCircArc2d>();
      if (!std::isfinite(bulge) ||
          qorArcFromBulge2d(points[i], points[i + 1], bulge, *arc) != Kymo::eOk)
        return nullptr;
      curve = std::move(arc);
    }
    if (path->addSegment(std::make_unique<QorGeSegment2d>(std::move(curve))) != Kymo::eOk)
      return nullptr;
  }
  return path;
}

// Only the inner distances are searched, so a distance before the start falls in the first segment
// and one past the end in the last. With distances 0, 1000 and 3000, a distance of 500 gives
// segment 0 and 1000 gives segment 1: an inner vertex belongs to the segment that starts there.
// There must be at least two distances, or the searched range is not valid.
std::size_t QorRailingLayout::segmentAt(double distance) const
{
  const auto after = std::upper_bound(distances.begin() + 1, distances.end() - 1, distance);
  return std::size_t(after - distances.begin()) - 1;
}

// The caller names the segment, so at a vertex it can ask for the direction of either the segment
// that ends there or the one that starts there. The distance is clamped to the segment, and the
// height runs evenly between the elevations of its two ends, along arcs as well as lines.
KyGePoint3d QorRailingLayout::pointOn(std::size_t segment, double distance,
                                      KyGeVector2d* direction) const
{
  const std::size_t i = segment;
  const double span = distances[i + 1] - distances[i];
  const double t = span > 0.0 ? std::clamp((distance - distances[i]) / span, 0.0, 1.0) : 0.0;
  const double z = elevations[i] + (elevations[i + 1] - elevations[i]) * t;
  const KyGePoint2d a = vertices[i];
  const KyGePoint2d b = vertices[i + 1];
  if (bulges[i] == 0.0) {
    if (direction)
      *direction = (b - a).normal();
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z};
  }
  const QorRailingArc arc = railingArcOf(a, b, bulges[i]);
  // Length along an arc is proportional to the angle swept, so the same share t serves both. The
  // point then lies on the true circle and not on the chord.
  const double angle = arc.start + arc.sweep * t;
  const KyGeVector2d out(std::cos(angle), std::sin(angle));
  // The tangent is square to the radius: to its left on a counter-clockwise arc, and turned round
  // on a clockwise one, so that it points along the path in both cases.
  if (direction)
    *direction = arc.sweep > 0.0 ? railingLeftOf(out) : -railingLeftOf(out);
  return {arc.centre.x + out.x * arc.radius, arc.centre.y + out.y * arc.radius, z};
}

namespace {

/// Whether the path rises or falls along either segment at vertex `i`.
bool isRailingSlopeAt(const QorRailingLayout& laid, std::size_t i)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  const auto& z = laid.elevations;
  // Either neighbour is enough, so a vertex between a level stretch and a flight counts as sloped.
  // The end vertices have one neighbour, and the bounds tests leave the other out.
  return (i > 0 && std::fabs(z[i] - z[i - 1]) > tolerance) ||
         (i + 1 < z.size() && std::fabs(z[i + 1] - z[i]) > tolerance);
}

} // namespace

// Blends between two heights: a vertex that touches a slope takes the second, a vertex with level
// path on both sides the first, and in between the height runs evenly. With elevations 0, 0, 500
// and heights 900 and 1000, vertex 0 is at 900 and vertex 1 at 1000, so the middle of the level
// segment gets 950 and the whole flight 1000.
double QorRailingLayout::heightAtDistance(double distance, double first, double second) const
{
  if (distances.size() < 2)
    return first;
  const std::size_t i = segmentAt(distance);
  const double a = isRailingSlopeAt(*this, i) ? second : first;
  const double b = isRailingSlopeAt(*this, i + 1) ? second : first;
  const double span = distances[i + 1] - distances[i];
  const double t = span > 0.0 ? std::clamp((distance - distances[i]) / span, 0.0, 1.0) : 0.0;
  return a + (b - a) * t;
}

// A new record has a path 1000 long along x, so it can be laid out before anyone sets a path.
QorRailingData::QorRailingData() : path(qorRailingPolyline({{0.0, 0.0}, {1000.0, 0.0}})) {}

// The path is held by a unique pointer and has to be cloned, so the record is copied field by
// field here. A field added to the record must be added here too: checkedChange works on such a
// copy and puts it back, and a field left out would fall back to its default with the next checked
// change.
QorRailingData QorRailingData::copy() const
{
  QorRailingData made;
  made.styleId = styleId;
  made.path.reset(path ? static_cast<QorGePolyline2d*>(path->clone()) : nullptr);
  made.elevations = elevations;
  made.componentFlags = componentFlags;
  made.railHeights = railHeights;
  made.secondHeights = secondHeights;
  made.railOffsets = railOffsets;
  made.bottomRailCount = bottomRailCount;
  made.bottomRailSpacing = bottomRailSpacing;
  made.railPlacements = railPlacements;
  made.postSpacing = postSpacing;
  made.balusterSpacing = balusterSpacing;
  made.postHeight = postHeight;
  made.balusterHeight = balusterHeight;
  made.extensions = extensions;
  made.extensionFlags = extensionFlags;
  made.startPosition = startPosition;
  made.endPosition = endPosition;
  made.floorExtensionSwitch = floorExtensionSwitch;
  made.landingExtensionSwitch = landingExtensionSwitch;
  made.fixedPosts = fixedPosts;
  made.descriptions = descriptions;
  made.balusterCountSwitch = balusterCountSwitch;
  made.balusterCount = balusterCount;
  made.endPostDistance = endPostDistance;
  made.changedReach = changedReach;
  made.damaged = damaged;
  // The copy shares the layout, which still describes it as long as nothing is altered. Whoever
  // alters the copy has to drop the layout, as checkedChange does.
  made.layout = layout;
  return made;
}

// Checks a whole record, whatever way its values came in. The plain ranges are tested before the
// layout is tried, and the last expression stops at the first failure, so the layout never divides
// by a spacing that is zero or not finite.
bool QorRailingData::isValid() const
{
  const std::vector<KyGePoint2d> vertices = qorPolylineVertices(path.get());
  // The count of vertices is tested first, which also covers a null path before its length is
  // asked for. Elevations are either absent, which means a path at height 0, or one for each
  // vertex.
  const bool shape =
      vertices.size() >= 2 && path->length() > KyGeContext::gTol.equalPoint() &&
      (elevations.empty() || elevations.size() == vertices.size()) &&
      std::all_of(elevations.begin(), elevations.end(), [](double z) { return std::isfinite(z); });
  bool rails = true;
  for (int i = 0; i < kRailCount; ++i)
    rails = rails && std::isfinite(railHeights[i]) && std::isfinite(secondHeights[i]) &&
            std::isfinite(railOffsets[i]) && railPlacements[i] >= 0 &&
            railPlacements[i] <= lastRailPlacement(i);
  for (int position = 0; position < kExtensionPositions; ++position) {
    for (int i = 0; i < kRailCount; ++i) {
      const int flag = extensionFlags[std::size_t(position)][std::size_t(i)];
      rails = rails && std::isfinite(extensions[std::size_t(position)][std::size_t(i)]) &&
              (flag == 0 || flag == 1);
    }
  }
  rails = rails && (startPosition == kStartAtFloor || startPosition == kStartAtLanding) &&
          (endPosition == kEndAtFloor || endPosition == kEndAtLanding);
  // changedReach holds one bit for each post description, so a value at or above 1 shifted by
  // their number would name a description that does not exist.
  const bool values =
      isComponentSet(componentFlags) && (floorExtensionSwitch == 0 || floorExtensionSwitch == 1) &&
      (landingExtensionSwitch == 0 || landingExtensionSwitch == 1) && bottomRailCount >= 1 &&
      bottomRailCount <= 100 && isRailingValueAbove(bottomRailSpacing, 0.0) &&
      isRailingValueAbove(postSpacing, 0.0) && isRailingValueAbove(balusterSpacing, 0.0) &&
      isRailingValueAbove(postHeight, 0.0) && isRailingValueAbove(balusterHeight, 0.0) &&
      (balusterCountSwitch == 0 || balusterCountSwitch == 1) && balusterCount >= 1 &&
      balusterCount <= kMaximumPosts && isRailingLength(endPostDistance) && changedReach >= 0 &&
      changedReach < (1 << int(descriptions.size())) &&
      std::all_of(descriptions.begin(), descriptions.end(),
                  [](const QorRailingPost& post) { return post.isValid(); });
  const bool posts = std::all_of(fixedPosts.begin(), fixedPosts.end(), [](const auto& post) {
    return isRailingLength(post.distance) && (post.flags & ~QorRailingFixedPost::kFromEnd) == 0 &&
           (post.hidden == 0 || post.hidden == 1);
  });
  // A record whose spacings place more posts than a railing has is no railing.
  return !damaged && shape && rails && values && posts && !qorLayOutRailing(*this).refused;
}

namespace {

/// Older records numbered the placements by offset, left, right.
constexpr std::array<int, 3> kRailingFiledPlacements{QorRailingData::kLeftSide + 1,
                                                     QorRailingData::kRightSide + 1, 0};

} // namespace

// The table is read with the placement as index: 2 is filed as 0. A number outside the table is
// filed as it is, which leaves placements beyond the first three unchanged.
int QorRailingData::filedRailPlacement(int placement)
{
  return placement >= 0 && placement < int(kRailingFiledPlacements.size())
             ? kRailingFiledPlacements[std::size_t(placement)]
             : placement;
}

// The inverse of filedRailPlacement: it looks for the filed number in the table and gives its
// index, so a filed 0 reads as 2. A number the table does not hold comes back unchanged and is
// left for isValid to judge.
int QorRailingData::railPlacementFiled(int filed)
{
  const auto* at = std::find(kRailingFiledPlacements.begin(), kRailingFiledPlacements.end(), filed);
  return at != kRailingFiledPlacements.end() ? int(at - kRailingFiledPlacements.begin()) : filed;
}

// The signed distance of a rail from the path, left being positive. A side placement ignores the
// sign of the stored offset: -50 gives 50 on the left and -50 on the right, while by offset it
// stays -50. Other placements put the rail on the path itself. The rail index is not checked here.
double QorRailingData::railSideways(int rail) const
{
  const double offset = railOffsets[std::size_t(rail)];
  switch (railPlacements[std::size_t(rail)]) {
  case kLeftSide:
    return std::abs(offset);
  case kRightSide:
    return -std::abs(offset);
  case kByOffset:
    return offset;
  default:
    return 0.0;
  }
}

// The path is compared within a tolerance and the other values exactly. The layout is left out
// because it follows from the compared values and may or may not be cached at the moment.
bool QorRailingData::operator==(const QorRailingData& other) const
{
  return styleId == other.styleId && isSameRailingPath(path.get(), other.path.get()) &&
         elevations == other.elevations && componentFlags == other.componentFlags &&
         railHeights == other.railHeights && secondHeights == other.secondHeights &&
         railOffsets == other.railOffsets && bottomRailCount == other.bottomRailCount &&
         bottomRailSpacing == other.bottomRailSpacing && railPlacements == other.railPlacements &&
         postSpacing == other.postSpacing && balusterSpacing == other.balusterSpacing &&
         postHeight == other.postHeight && balusterHeight == other.balusterHeight &&
         extensions == other.extensions && extensionFlags == other.extensionFlags &&
         startPosition == other.startPosition && endPosition == other.endPosition &&
         fixedPosts == other.fixedPosts && floorExtensionSwitch == other.floorExtensionSwitch &&
         landingExtensionSwitch == other.landingExtensionSwitch &&
         descriptions == other.descriptions && balusterCountSwitch == other.balusterCountSwitch &&
         balusterCount == other.balusterCount && endPostDistance == other.endPostDistance &&
         changedReach == other.changedReach;
}

// Works out where posts and balusters stand, as distances along the path. First it gathers the
// positions that must have a post, then fills the spans between them by the post spacing, then the
// spans between posts with balusters. It depends on the record alone and changes nothing in it, so
// checkedChange can use it to try values out. The record's spacings must be above 0.
QorRailingLayout qorLayOutRailing(const QorRailingData& data)
{
  QorRailingLayout made;
  made.vertices = qorPolylineVertices(data.path.get(), &made.bulges);
  made.distances = railingVertexDistances(made.vertices, made.bulges);
  const double along = made.distances.empty() ? 0.0 : made.distances.back();
  made.elevations = data.elevations;
  // Absent elevations become zeros here, so the users of a layout find one elevation for each
  // vertex and need not treat a level path on its own.
  made.elevations.resize(made.vertices.size(), 0.0);
  // The path's ends and the shown fixed posts, in order, each once.
  std::vector<double> ends{0.0, along};
  for (const QorRailingFixedPost& post : data.fixedPosts) {
    // A post measured from the end keeps its distance to that end when the path changes length. On
    // a path of 3000 a distance of 500 from the end stands at 2500. The clamp below puts a post
    // that lies beyond the path at the nearer end.
    const double at =
        (post.flags & QorRailingFixedPost::kFromEnd) ? along - post.distance : post.distance;
    if (post.hidden == 0)
      ends.push_back(std::clamp(at, 0.0, along));
  }
  // Sorting has to come first, because unique compares neighbours and the spans that follow must
  // run forwards.
  std::sort(ends.begin(), ends.end());
  const double tolerance = KyGeContext::gTol.equalPoint();
  ends.erase(
      std::unique(ends.begin(), ends.end(), [&](double a, double b) { return b - a <= tolerance; }),
      ends.end());
  // A fixed post within the tolerance of the end is the end's post.
  ends.back() = along;
  // One within the end-post distance stands in for it: that end has none.
  const double reach = data.endPostDistance + tolerance;
  // More than two positions means that there is a fixed post besides the two ends. On a path of
  // 3000 with a post at 100 and an end-post distance of 150, the positions 0, 100, 3000 become
  // 100, 3000. Both tests are made before either end is removed, so that one removal cannot affect
  // the other test.
  const bool startStoodIn = ends.size() > 2 && ends[1] <= reach;
  const bool endStoodIn = ends.size() > 2 && along - ends[ends.size() - 2] <= reach;
  if (endStoodIn)
    ends.pop_back();
  // One post near both ends can stand in for both. Three positions then shrink to that single one,
  // and the layout has a lone post and no balusters.
  if (startStoodIn)
    ends.erase(ends.begin());
  const auto cap = std::size_t(QorRailingData::kMaximumPosts);
  // splitRailingSpans adds the inner points and the end of each span but not the start of the
  // first, so the first post is put in by hand. The positions collected above are marked 1, ends
  // included, and the posts that fill the spacing 0.
  made.posts = {ends.front()};
  made.fixed = {1};
  // So many balusters between posts make one part more than balusters.
  const long long balusterParts = data.balusterCountSwitch ? data.balusterCount + 1LL : 0;
  if (!splitRailingSpans(ends, data.postSpacing, cap, made.posts, &made.fixed) ||
      !splitRailingSpans(made.posts, data.balusterSpacing, cap, made.balusters, nullptr,
                         balusterParts)) {
    // A refused layout has no posts or balusters, but it keeps its vertices, distances and
    // elevations, so questions about the path can still be answered.
    made.posts.clear();
    made.fixed.clear();
    made.balusters.clear();
    made.refused = true;
  }
  return made;
}

/// The parts a railing hands out, kept so that their pointers stay good
/// while the layout they stand on does; each is refreshed when asked for.
struct QorDbRailing::Placed {
  // Holding the layout keeps its memory in use, so a later layout cannot get the same address and
  // be mistaken for this one when placed compares the two pointers.
  std::shared_ptr<const QorRailingLayout> layout;
  std::map<int, std::unique_ptr<QorRailingPost>> posts;
  std::map<int, std::unique_ptr<QorRailingPost>> balusters;
  // The key is the rail index and the number of the run, since bottom rails can have several runs.
  std::map<std::pair<int, int>, std::unique_ptr<QorRailingPath>> runs;
};

QorDbRailing::QorDbRailing()
{
  // Each description gets its own bit in changedReach: 1, 2, 4 and so on. placedDescription tests
  // the same bit to decide whether the railing's own extensions win over the style's.
  for (std::size_t i = 0; i < mData.descriptions.size(); ++i) {
    mData.descriptions[i].setOwner(this);
    mData.descriptions[i].setReachMark(&mData.changedReach, 1 << i);
  }
  mWholePath.setOwner(this, this);
}

QorDbRailing::~QorDbRailing() = default;

// For values that are already checked. Write access is asked for before anything is touched, so a
// refusal leaves the railing as it was. Dropping the layout after the change makes the next query
// lay out anew, and it also makes placed discard the parts given out so far, so a pointer from
// post, balusterAt or run must not be kept across a change.
template <class Change> Kymo::ErrorStatus QorDbRailing::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  mData.layout.reset();
  return Kymo::eOk;
}

// For values that can raise the number of posts or balusters. The change is made on a copy and
// laid out, and the railing takes over the copy only when the layout is not refused and write
// access is granted; until then it is unchanged. The function passed in must write to the record
// it is given and not to the member, or its work is overwritten or escapes the check.
template <class Change> Kymo::ErrorStatus QorDbRailing::checkedChange(Change&& apply)
{
  QorRailingData tried = mData.copy();
  apply(tried);
  tried.layout.reset();
  auto laidOut = std::make_shared<const QorRailingLayout>(qorLayOutRailing(tried));
  if (laidOut->refused)
    return Kymo::eOutOfRange;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData = std::move(tried);
  // The layout just tried belongs to these very values, so it is kept instead of being worked out
  // a second time.
  mData.layout = std::move(laidOut);
  return Kymo::eOk;
}

// Replaces the layout although no value has changed. The new layout object has another address, so
// placed drops the old parts and the next ones are built afresh.
Kymo::ErrorStatus QorDbRailing::layOutAnew()
{
  auto laidOut = std::make_shared<const QorRailingLayout>(qorLayOutRailing(mData));
  if (laidOut->refused)
    return Kymo::eOutOfRange;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.layout = std::move(laidOut);
  return Kymo::eOk;
}

// Lays out on first use and keeps the result until a change drops it. The reference must not be
// held across a change, since the layout behind it can be gone by then. A refused layout is kept
// as well, and its users find it without posts.
const QorRailingLayout& QorDbRailing::layout() const
{
  if (!mData.layout)
    mData.layout = std::make_shared<const QorRailingLayout>(qorLayOutRailing(mData));
  return *mData.layout;
}

namespace {

/// A path a railing takes: lines and circular arcs, long enough and not
/// of more vertices than a railing has.
bool isRailingPath(const QorGePolyline2d* path, const std::vector<KyGePoint2d>& vertices)
{
  // An unreadable or null path has no vertices, so the first test also stops a null pointer from
  // being asked for its length.
  return vertices.size() >= 2 && path->length() > KyGeContext::gTol.equalPoint() &&
         vertices.size() <= std::size_t(QorRailingData::kMaximumVertices);
}

} // namespace

// Takes the path over and puts the whole of it at one elevation. An elevation of 0 is stored as no
// elevations at all, the form that a level path at height 0 has in a new record. The path is owned
// here, so it is gone for the caller when the railing refuses it too.
Kymo::ErrorStatus QorDbRailing::setPath(std::unique_ptr<QorGePolyline2d> path, double elevation)
{
  const std::vector<KyGePoint2d> vertices = qorPolylineVertices(path.get());
  if (!isRailingPath(path.get(), vertices) || !std::isfinite(elevation))
    return Kymo::eInvalidInput;
  return checkedChange([&](QorRailingData& data) {
    data.path = std::move(path);
    data.elevations.assign(elevation == 0.0 ? 0 : vertices.size(), elevation);
  });
}

// Needs exactly one elevation for each vertex, in path order, counted on the vertices read back
// from the path rather than on any list the path was built from.
Kymo::ErrorStatus QorDbRailing::setPathAndElevations(std::unique_ptr<QorGePolyline2d> path,
                                                     const std::vector<double>& elevations)
{
  const std::vector<KyGePoint2d> vertices = qorPolylineVertices(path.get());
  if (!isRailingPath(path.get(), vertices) || elevations.size() != vertices.size() ||
      !std::all_of(elevations.begin(), elevations.end(), [](double z) { return std::isfinite(z); }))
    return Kymo::eInvalidInput;
  return checkedChange([&](QorRailingData& data) {
    data.path = std::move(path);
    data.elevations = elevations;
  });
}

Kymo::ErrorStatus QorDbRailing::setPathPoints(const std::vector<KyGePoint2d>& points,
                                              double elevation)
{
  // Points that all coincide pass this test, but they make a path without segments, which setPath
  // turns away because it has no vertices.
  if (points.size() < 2)
    return Kymo::eInvalidInput;
  return setPath(qorRailingPolyline(points), elevation);
}

double QorDbRailing::pathLength() const
{
  const QorRailingLayout& laid = layout();
  return laid.distances.empty() ? 0.0 : laid.distances.back();
}

// The count must match the vertices of the present path, so when both change, setPathAndElevations
// is the one to use.
Kymo::ErrorStatus QorDbRailing::setVertexElevations(const std::vector<double>& elevations)
{
  if (elevations.size() != layout().vertices.size() ||
      !std::all_of(elevations.begin(), elevations.end(), [](double z) { return std::isfinite(z); }))
    return Kymo::eInvalidInput;
  return change([&] { mData.elevations = elevations; });
}

double QorDbRailing::elevationAt(double distance) const
{
  const QorRailingLayout& laid = layout();
  // With fewer than two vertices there is no segment to ask, and the elevation is 0. pointAt makes
  // no such test, so its callers need a path with at least one segment.
  return laid.distances.size() < 2 ? 0.0 : laid.pointOn(laid.segmentAt(distance), distance).z;
}

KyGePoint3d QorDbRailing::pointAt(double distance) const
{
  const QorRailingLayout& laid = layout();
  return laid.pointOn(laid.segmentAt(distance), distance);
}

Kymo::ErrorStatus QorDbRailing::getPathPoints(std::vector<KyGePoint3d>& points) const
{
  const QorRailingLayout& laid = layout();
  points.clear();
  for (std::size_t i = 0; i < laid.vertices.size(); ++i)
    points.emplace_back(laid.vertices[i].x, laid.vertices[i].y, laid.elevations[i]);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRailing::getPointAtDistance(double distance, KyGePoint3d& point) const
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  const double length = pathLength();
  // The condition is written as a negated range so that NaN, for which each comparison is false,
  // is refused too. A distance outside by no more than the tolerance is accepted and clamped to
  // the end below.
  if (!(distance >= -tolerance && distance <= length + tolerance) || layout().vertices.size() < 2)
    return Kymo::eInvalidInput;
  point = pointAt(std::clamp(distance, 0.0, length));
  return Kymo::eOk;
}

double QorDbRailing::heightAtDistance(double distance, double first, double second) const
{
  return layout().heightAtDistance(distance, first, second);
}

// Elevations are carried over by vertex number, not by position, and only when the new path has as
// many vertices as the old one. Otherwise the old elevations have nothing to belong to, and the
// path goes in level.
Kymo::ErrorStatus QorDbRailing::setPathKeepingHeights(std::unique_ptr<QorGePolyline2d> path)
{
  const std::vector<KyGePoint2d> vertices = qorPolylineVertices(path.get());
  if (!mData.elevations.empty() && vertices.size() == mData.elevations.size())
    return setPathAndElevations(std::move(path), mData.elevations);
  return setPath(std::move(path));
}

Kymo::ErrorStatus QorDbRailing::setStyleId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (auto es = qorCheckNullOr<QorDbRailingStyle>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.styleId = id; });
}

Kymo::ErrorStatus QorDbRailing::setComponentFlags(int flags)
{
  // The same test that isValid makes, so the setter lets in no set of flags that would make the
  // record invalid.
  if (!QorRailingData::isComponentSet(flags))
    return Kymo::eInvalidInput;
  return change([&] { mData.componentFlags = flags; });
}

double QorDbRailing::railHeight(int rail) const
{
  return isRailIndex(rail) ? mData.railHeights[std::size_t(rail)] : 0.0;
}

Kymo::ErrorStatus QorDbRailing::setRailHeight(int rail, double height)
{
  if (!isRailIndex(rail))
    return Kymo::eInvalidIndex;
  if (!std::isfinite(height))
    return Kymo::eInvalidInput;
  return change([&] { mData.railHeights[std::size_t(rail)] = height; });
}

double QorDbRailing::railSecondHeight(int rail) const
{
  return isRailIndex(rail) ? mData.secondHeights[std::size_t(rail)] : 0.0;
}

Kymo::ErrorStatus QorDbRailing::setRailSecondHeight(int rail, double height)
{
  if (!isRailIndex(rail))
    return Kymo::eInvalidIndex;
  if (!std::isfinite(height))
    return Kymo::eInvalidInput;
  return change([&] { mData.secondHeights[std::size_t(rail)] = height; });
}

// Gives the height above the path, not above the drawing's zero: the path's own elevation is added
// in railRun. A wrong rail index gives 0.
double QorDbRailing::railHeightAt(int rail, double distance) const
{
  if (!isRailIndex(rail))
    return 0.0;
  const std::size_t r = std::size_t(rail);
  return layout().heightAtDistance(distance, mData.railHeights[r], mData.secondHeights[r]);
}

double QorDbRailing::railOffset(int rail) const
{
  return isRailIndex(rail) ? mData.railOffsets[std::size_t(rail)] : 0.0;
}

Kymo::ErrorStatus QorDbRailing::setRailOffset(int rail, double offset)
{
  if (!isRailIndex(rail))
    return Kymo::eInvalidIndex;
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  return change([&] { mData.railOffsets[std::size_t(rail)] = offset; });
}

int QorDbRailing::railPlacement(int rail) const
{
  return isRailIndex(rail) ? mData.railPlacements[std::size_t(rail)] : 0;
}

Kymo::ErrorStatus QorDbRailing::setRailPlacement(int rail, int placement)
{
  if (!isRailIndex(rail))
    return Kymo::eInvalidIndex;
  // How many placements there are depends on the rail, so the upper limit is asked for by rail.
  if (placement < 0 || placement > QorRailingData::lastRailPlacement(rail))
    return Kymo::eInvalidInput;
  return change([&] { mData.railPlacements[std::size_t(rail)] = placement; });
}

Kymo::ErrorStatus QorDbRailing::setGuardrailHeight(double height)
{
  return setRailHeight(QorRailingData::kGuardrail, height);
}

Kymo::ErrorStatus QorDbRailing::setGuardrailSecondHeight(double height)
{
  return setRailSecondHeight(QorRailingData::kGuardrail, height);
}

Kymo::ErrorStatus QorDbRailing::setGuardrailOffset(double offset)
{
  return setRailOffset(QorRailingData::kGuardrail, offset);
}

Kymo::ErrorStatus QorDbRailing::setGuardrailPlacement(int placement)
{
  return setRailPlacement(QorRailingData::kGuardrail, placement);
}

Kymo::ErrorStatus QorDbRailing::setHandrailHeight(double height)
{
  return setRailHeight(QorRailingData::kHandrail, height);
}

Kymo::ErrorStatus QorDbRailing::setHandrailSecondHeight(double height)
{
  return setRailSecondHeight(QorRailingData::kHandrail, height);
}

Kymo::ErrorStatus QorDbRailing::setHandrailOffset(double offset)
{
  return setRailOffset(QorRailingData::kHandrail, offset);
}

Kymo::ErrorStatus QorDbRailing::setHandrailPlacement(int placement)
{
  return setRailPlacement(QorRailingData::kHandrail, placement);
}

Kymo::ErrorStatus QorDbRailing::setBottomRailHeight(double height)
{
  return setRailHeight(QorRailingData::kBottomRail, height);
}

Kymo::ErrorStatus QorDbRailing::setBottomRailSecondHeight(double height)
{
  return setRailSecondHeight(QorRailingData::kBottomRail, height);
}

Kymo::ErrorStatus QorDbRailing::setBottomRailOffset(double offset)
{
  return setRailOffset(QorRailingData::kBottomRail, offset);
}

Kymo::ErrorStatus QorDbRailing::setBottomRailPlacement(int placement)
{
  return setRailPlacement(QorRailingData::kBottomRail, placement);
}

Kymo::ErrorStatus QorDbRailing::setBottomRailCount(int count)
{
  return setBottomRails(count, mData.bottomRailSpacing);
}

Kymo::ErrorStatus QorDbRailing::setBottomRailSpacing(double spacing)
{
  return setBottomRails(mData.bottomRailCount, spacing);
}

// Both values go in with one change, and the two setters for a single value come here with the
// other one as it stands. The limits are those of isValid: 1 to 100 rails and a spacing above 0.
Kymo::ErrorStatus QorDbRailing::setBottomRails(int count, double spacing)
{
  if (count < 1 || count > 100 || !isRailingValueAbove(spacing, 0.0))
    return Kymo::eInvalidInput;
  return change([&] {
    mData.bottomRailCount = count;
    mData.bottomRailSpacing = spacing;
  });
}

namespace {

/// The rail a component bit names (kHandrailBit, kGuardrailBit,
/// kBottomRailBit); -1 for anything else.
int railOfBit(int bit)
{
  switch (bit) {
  case QorDbRailing::kHandrailBit:
    return QorRailingData::kHandrail;
  case QorDbRailing::kGuardrailBit:
    return QorRailingData::kGuardrail;
  case QorDbRailing::kBottomRailBit:
    return QorRailingData::kBottomRail;
  default:
    return -1;
  }
}

// Here the rail is named by its component bit, not by the rail index that the height and offset
// methods take. Anything but one of the three single rail bits is refused, so a combination of
// bits is no slot.
bool isExtensionSlot(int position, int rail)
{
  return position >= 0 && position < QorRailingData::kExtensionPositions && railOfBit(rail) >= 0;
}

} // namespace

// The rail is a component bit, which railOfBit turns into the index used for storage. Passing a
// rail index, as railHeight takes it, would reach another rail or none. A slot that does not exist
// reads as 0.
double QorDbRailing::extension(int position, int rail) const
{
  return isExtensionSlot(position, rail)
             ? mData.extensions[std::size_t(position)][std::size_t(railOfBit(rail))]
             : 0.0;
}

Kymo::ErrorStatus QorDbRailing::setExtension(int position, int rail, double length)
{
  if (!isExtensionSlot(position, rail))
    return Kymo::eInvalidIndex;
  // A negative length is allowed and means something: railRun cuts the rail back by it instead of
  // extending it.
  if (!std::isfinite(length))
    return Kymo::eInvalidInput;
  return change(
      [&] { mData.extensions[std::size_t(position)][std::size_t(railOfBit(rail))] = length; });
}

bool QorDbRailing::extensionFlag(int position, int rail) const
{
  return isExtensionSlot(position, rail) &&
         mData.extensionFlags[std::size_t(position)][std::size_t(railOfBit(rail))] != 0;
}

Kymo::ErrorStatus QorDbRailing::setExtensionFlag(int position, int rail, bool on)
{
  if (!isExtensionSlot(position, rail))
    return Kymo::eInvalidIndex;
  return change([&] {
    mData.extensionFlags[std::size_t(position)][std::size_t(railOfBit(rail))] = on ? 1 : 0;
  });
}

Kymo::ErrorStatus QorDbRailing::setFloorExtensionSwitch(bool on)
{
  return change([&] { mData.floorExtensionSwitch = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbRailing::setLandingExtensionSwitch(bool on)
{
  return change([&] { mData.landingExtensionSwitch = on ? 1 : 0; });
}

// A smaller spacing means more posts and, since balusters are placed between posts, other
// balusters too. The value is therefore laid out first and gives eOutOfRange when it places too
// many, with the old spacing still in force.
Kymo::ErrorStatus QorDbRailing::setPostSpacing(double spacing)
{
  if (!isRailingValueAbove(spacing, 0.0))
    return Kymo::eInvalidInput;
  return checkedChange([&](QorRailingData& data) { data.postSpacing = spacing; });
}

Kymo::ErrorStatus QorDbRailing::setBalusterSpacing(double spacing)
{
  if (!isRailingValueAbove(spacing, 0.0))
    return Kymo::eInvalidInput;
  return checkedChange([&](QorRailingData& data) { data.balusterSpacing = spacing; });
}

Kymo::ErrorStatus QorDbRailing::setPostHeight(double height)
{
  if (!isRailingValueAbove(height, 0.0))
    return Kymo::eInvalidInput;
  return change([&] { mData.postHeight = height; });
}

Kymo::ErrorStatus QorDbRailing::setBalusterHeight(double height)
{
  if (!isRailingValueAbove(height, 0.0))
    return Kymo::eInvalidInput;
  return change([&] { mData.balusterHeight = height; });
}

Kymo::ErrorStatus QorDbRailing::setBalusterCountSwitch(bool on)
{
  // Turning the switch can change the number of balusters greatly, because the count applies
  // between each pair of posts, so this is checked as well.
  return checkedChange([&](QorRailingData& data) { data.balusterCountSwitch = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbRailing::setBalusterCount(int count)
{
  if (count < 1 || count > QorRailingData::kMaximumPosts)
    return Kymo::eInvalidInput;
  return checkedChange([&](QorRailingData& data) { data.balusterCount = count; });
}

Kymo::ErrorStatus QorDbRailing::setEndPostDistance(double distance)
{
  if (!isRailingLength(distance))
    return Kymo::eInvalidInput;
  return change([&] { mData.endPostDistance = distance; });
}

namespace {

/// The component bit each post description stands for.
constexpr int kRailingDescriptionBits[] = {QorDbRailing::kMainPostBit, QorDbRailing::kSubPostBit,
                                           QorDbRailing::kBalusterBit};

} // namespace

// Gives null while the component is switched off, so a caller has to test the result even for a
// right index. The index itself is not checked and must be one of the three descriptions.
QorRailingPost* QorDbRailing::description(int which)
{
  return hasComponent(kRailingDescriptionBits[which]) ? &mData.descriptions[std::size_t(which)]
                                                      : nullptr;
}

const QorRailingPost* QorDbRailing::description(int which) const
{
  return hasComponent(kRailingDescriptionBits[which]) ? &mData.descriptions[std::size_t(which)]
                                                      : nullptr;
}

Kymo::ErrorStatus QorDbRailing::addFixedPost(double distance, int flags, bool update)
{
  if (!isRailingLength(distance) || (flags & ~QorRailingFixedPost::kFromEnd) != 0)
    return Kymo::eInvalidInput;
  if (fixedPostCount() >= QorRailingData::kMaximumPosts)
    return Kymo::eOutOfRange;
  // With the update flag the posts are laid out before returning; otherwise this waits for the
  // next query. The post is added either way, at the end of the list, so the indexes of fixed
  // posts follow the order of adding and not the order along the path.
  if (auto es = change([&] {
        mData.fixedPosts.push_back({distance, flags, 0});
      });
      es != Kymo::eOk || !update)
    return es;
  layout();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRailing::removeFixedPost(int index)
{
  if (index < 0 || index >= fixedPostCount())
    return Kymo::eInvalidIndex;
  // The posts behind the removed one move down by one index, so a caller that removes several by
  // index should go from the highest down.
  return change([&] { mData.fixedPosts.erase(mData.fixedPosts.begin() + index); });
}

Kymo::ErrorStatus QorDbRailing::removeAllFixedPosts()
{
  return change([&] { mData.fixedPosts.clear(); });
}

Kymo::ErrorStatus QorDbRailing::setFixedPostHidden(int index, bool hidden)
{
  if (index < 0 || index >= fixedPostCount())
    return Kymo::eInvalidIndex;
  // A hidden post keeps its entry and index, but the layout passes over it: it neither stands on
  // the path nor divides a span.
  return change([&] { mData.fixedPosts[std::size_t(index)].hidden = hidden ? 1 : 0; });
}

Kymo::ErrorStatus QorDbRailing::getFixedPostFlags(int index, int& flags) const
{
  if (index < 0 || index >= fixedPostCount())
    return Kymo::eInvalidIndex;
  flags = mData.fixedPosts[std::size_t(index)].flags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRailing::setFixedPostDistance(int index, double distance)
{
  if (index < 0 || index >= fixedPostCount())
    return Kymo::eInvalidIndex;
  if (!isRailingLength(distance))
    return Kymo::eInvalidInput;
  return checkedChange(
      [&](QorRailingData& data) { data.fixedPosts[std::size_t(index)].distance = distance; });
}

bool QorDbRailing::isFixedPostHidden(int index) const
{
  return index >= 0 && index < fixedPostCount() && mData.fixedPosts[std::size_t(index)].hidden;
}

// The stored value, measured from whichever end the flags name. For a post 500 from the end of a
// path of 3000 this gives 500, while fixedPostPosition and getFixedPostDistance give 2500.
double QorDbRailing::fixedPostDistance(int index) const
{
  return index >= 0 && index < fixedPostCount() ? mData.fixedPosts[std::size_t(index)].distance
                                                : 0.0;
}

int QorDbRailing::fixedPostFlags(int index) const
{
  return index >= 0 && index < fixedPostCount() ? mData.fixedPosts[std::size_t(index)].flags : 0;
}

Kymo::ErrorStatus QorDbRailing::getFixedPostDistance(int index, double& distance) const
{
  if (index < 0 || index >= fixedPostCount())
    return Kymo::eInvalidIndex;
  distance = fixedPostPosition(index);
  return Kymo::eOk;
}

// Resolves the stored distance to one from the path's start, with the same clamping as the layout,
// so a post beyond the path reads as standing at its end. Here -1 means a wrong index, which a
// real position can never be. Hidden posts have a position too.
double QorDbRailing::fixedPostPosition(int index) const
{
  if (index < 0 || index >= fixedPostCount())
    return -1.0;
  const QorRailingFixedPost& post = mData.fixedPosts[std::size_t(index)];
  const double length = pathLength();
  const double at =
      (post.flags & QorRailingFixedPost::kFromEnd) ? length - post.distance : post.distance;
  return std::clamp(at, 0.0, length);
}

Kymo::ErrorStatus QorDbRailing::getFixedPostPoint(int index, KyGePoint3d& point) const
{
  if (index < 0 || index >= fixedPostCount())
    return Kymo::eInvalidIndex;
  point = pointAt(fixedPostPosition(index));
  return Kymo::eOk;
}

int QorDbRailing::postCount() const
{
  return static_cast<int>(layout().posts.size());
}

double QorDbRailing::postPosition(int index) const
{
  return index >= 0 && index < postCount() ? layout().posts[std::size_t(index)] : -1.0;
}

// The index counts the laid-out posts along the path, not the list of fixed posts. The posts at
// the ends of the path count as fixed as well, since the spacing did not place them.
bool QorDbRailing::isFixedPostAt(int index) const
{
  return index >= 0 && index < postCount() && layout().fixed[std::size_t(index)] != 0;
}

Kymo::ErrorStatus QorDbRailing::getPostPoint(int index, KyGePoint3d& point) const
{
  if (index < 0 || index >= postCount())
    return Kymo::eInvalidIndex;
  point = pointAt(layout().posts[std::size_t(index)]);
  return Kymo::eOk;
}

int QorDbRailing::balusterInstanceCount() const
{
  return static_cast<int>(layout().balusters.size());
}

double QorDbRailing::balusterPosition(int index) const
{
  return index >= 0 && index < balusterInstanceCount() ? layout().balusters[std::size_t(index)]
                                                       : -1.0;
}

Kymo::ErrorStatus QorDbRailing::getBalusterPoint(int index, KyGePoint3d& point) const
{
  if (index < 0 || index >= balusterInstanceCount())
    return Kymo::eInvalidIndex;
  point = pointAt(layout().balusters[std::size_t(index)]);
  return Kymo::eOk;
}

namespace {

// Read with the rail index, so the order has to stay guardrail, handrail, bottom rail, as in the
// list of names in describe.
constexpr int kRailingRailBits[QorRailingData::kRailCount] = {
    QorDbRailing::kGuardrailBit, QorDbRailing::kHandrailBit, QorDbRailing::kBottomRailBit};

/// The way to move a vertex `offset` to the left of the path between
/// segments running `before` and `after` it: mitred at a bend.
KyGeVector2d railingMitre(const KyGeVector2d& before, const KyGeVector2d& after)
{
  const KyGeVector2d left = railingLeftOf(before);
  const KyGeVector2d next = railingLeftOf(after);
  // The sum of the two lefts divided by 1 + cosine keeps the moved vertex at the full offset from
  // both segments. At a square bend the lefts (0, 1) and (-1, 0) give (-1, 1). The mitre grows as
  // the bend sharpens; at the limit of -0.99 it is about 14 times the offset, and sharper turns
  // use the plain left.
  const double cosine = left.dotProduct(next);
  // A path that turns back on itself keeps a square end, not an endless mitre.
  return cosine > -0.99 ? (left + next) / (1.0 + cosine) : left;
}

/// How many chords draw an arc of the sweep: at least two.
long long railingChordsOf(double sweep)
{
  // A sweep a hair over whole steps takes no extra chord.
  return std::max(2LL,
                  static_cast<long long>(std::ceil(std::fabs(sweep) / kRailingArcStep - 1e-9)));
}

/// Reaches the run's start (or end) on by `length` level along `way`, or,
/// for a negative length, cuts it back that far along the run in plan; a
/// run cut back to nothing is left empty.
void extendRailingRun(std::vector<KyGePoint3d>& run, const KyGeVector2d& way, double length,
                      bool atStart)
{
  if (run.empty() || length == 0.0)
    return;
  // Turning the run round makes its start the back, so both ends share the code below and points
  // are added and dropped where a vector does it cheaply. The run is turned back at the end, and
  // the early return above comes before the first turn.
  if (atStart)
    std::reverse(run.begin(), run.end());
  if (length > 0.0) {
    const KyGePoint3d& end = run.back();
    // The new coordinates are worked out before the run grows, so the reference to its last point
    // is still good when they are read. The extension keeps that point's height.
    run.emplace_back(end.x + way.x * length, end.y + way.y * length, end.z);
  } else {
    double left = -length;
    while (run.size() >= 2) {
      const KyGePoint3d& a = run[run.size() - 2];
      KyGePoint3d& b = run.back();
      const double span = std::hypot(b.x - a.x, b.y - a.y);
      // Cutting 700 off a run through 0, 1000 and 1500 drops the last point and leaves 200 to cut.
      // The next span of 1000 is longer, so t is 0.8 and the run ends at 800, with its height
      // taken at the same share. A stretch without length in plan is dropped whole, since it uses
      // up nothing.
      if (span > left) {
        const double t = (span - left) / span;
        b = KyGePoint3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
        break;
      }
      left -= span;
      run.pop_back();
    }
    if (run.size() < 2)
      run.clear();
  }
  if (atStart)
    std::reverse(run.begin(), run.end());
}

} // namespace

// The rail as a chain of points: each vertex is moved sideways by the mitre and lifted by the
// rail's height there, arcs are filled in with chords, and the ends are then extended or cut back.
// The result is empty when the rail is switched off, the index is wrong, the path has no segment
// or the cuts use up the whole rail, and runCount then reports no run.
std::vector<KyGePoint3d> QorDbRailing::railRun(int rail) const
{
  if (!isRailIndex(rail) || !hasComponent(kRailingRailBits[rail]))
    return {};
  const QorRailingLayout& laid = layout();
  const std::size_t count = laid.vertices.size();
  if (count < 2)
    return {};
  const std::size_t r = std::size_t(rail);
  const double offset = mData.railSideways(rail);
  std::vector<KyGePoint3d> run;
  run.reserve(count + 2);
  const auto lift = [&](const KyGePoint3d& at, const KyGeVector2d& sideways, double along) {
    const double height =
        laid.heightAtDistance(along, mData.railHeights[r], mData.secondHeights[r]);
    run.emplace_back(at.x + sideways.x * offset, at.y + sideways.y * offset, at.z + height);
  };
  const auto& d = laid.distances;
  KyGeVector2d before;
  KyGeVector2d after;
  // Before the first vertex there is no segment, so it takes the starting direction for both
  // sides, and the mitre there is a plain step to the left.
  laid.pointOn(0, 0.0, &before);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 1 < count)
      laid.pointOn(i, d[i], &after);
    else
      after = before;
    // The last vertex starts no segment, so it is reached as the end of the last one; hence the
    // limit of count - 2. For it the loop has set the following direction equal to the one before,
    // which makes that end square too.
    lift(laid.pointOn(std::min(i, count - 2), d[i]), railingMitre(before, after), d[i]);
    if (i + 1 == count)
      break;
    if (laid.bulges[i] != 0.0) {
      // An arc's rail is its concentric arc, as chords.
      const long long chords = railingChordsOf(
          railingArcOf(laid.vertices[i], laid.vertices[i + 1], laid.bulges[i]).sweep);
      for (long long k = 1; k < chords; ++k) {
        KyGeVector2d along;
        // The chord points are spaced by distance, not angle, so the height can be blended at the
        // same place. The two ends of the arc are left out here, because the loop lifts them as
        // vertices with their mitres.
        const double at = d[i] + (d[i + 1] - d[i]) * double(k) / double(chords);
        const KyGePoint3d point = laid.pointOn(i, at, &along);
        lift(point, railingLeftOf(along), at);
      }
    }
    // Keeps the direction in which this segment arrives at the next vertex, which on an arc
    // differs from the one in which it set out. After the loop it holds the direction at the
    // path's end, and the end extension uses it.
    laid.pointOn(i, d[i + 1], &before);
  }
  // The extensions run on level along the path's ends; a negative one
  // cuts the rail back instead.
  KyGeVector2d startWay;
  laid.pointOn(0, 0.0, &startWay);
  // The start and end positions choose which set of lengths applies, floor or landing, and
  // recompute sets them from the anchor. Both are used as indexes unchecked.
  const double atEnd = mData.extensions[std::size_t(mData.endPosition)][r];
  const double atStart = mData.extensions[std::size_t(mData.startPosition)][r];
  extendRailingRun(run, before, atEnd, false);
  // The starting direction is turned round so that a positive length leads away from the path. If
  // the cut at the end has already emptied the run, this call does nothing.
  extendRailingRun(run, -startWay, atStart, true);
  return run;
}

QorDbRailing::Placed& QorDbRailing::placed() const
{
  // Has to come first: it fills in the cached layout that the comparison below relies on. When the
  // layout is a new one, the parts are dropped together, and pointers to them end there.
  layout();
  if (!mPlaced)
    mPlaced = std::make_unique<Placed>();
  if (mPlaced->layout != mData.layout)
    *mPlaced = Placed{mData.layout, {}, {}, {}};
  return *mPlaced;
}

namespace {

/// `made` into the part kept under `key`, which keeps its address.
template <class Part, class Key>
const Part* keepRailingPart(std::map<Key, std::unique_ptr<Part>>& parts, const Key& key,
                            const Part& made)
{
  // The part is overwritten in its own heap object, so asking again for the same index refreshes
  // what an earlier pointer shows instead of leaving it dangling.
  std::unique_ptr<Part>& kept = parts[key];
  if (!kept)
    kept = std::make_unique<Part>();
  *kept = made;
  return kept.get();
}

/// Whether a distance along the path is at one of its inner vertices.
bool isRailingBendAt(const QorRailingLayout& laid, double at)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  const auto& d = laid.distances;
  if (d.size() < 3)
    return false;
  // Finds the first inner vertex that is not more than the tolerance before the distance, then
  // checks that it is not too far beyond. With vertices at 0, 1000 and 3000 a post at 1000 is at a
  // bend and one at 0 is not. An inner vertex counts even if the path runs straight on through it.
  const auto next = std::lower_bound(d.begin() + 1, d.end() - 1, at - tolerance);
  return next != d.end() - 1 && std::fabs(*next - at) <= tolerance;
}

} // namespace

// Chooses the kind in order: a corner post at an inner vertex if corner posts are on, else a sub
// post if the spacing placed it and sub posts are on, else a main post. Corner posts have no
// description of their own and use the main post's. The part stays good as long as the layout
// does, and asking again updates it in place.
const QorRailingPost* QorDbRailing::post(int index) const
{
  if (index < 0 || index >= postCount())
    return nullptr;
  const QorRailingLayout& laid = layout();
  const double at = laid.posts[std::size_t(index)];
  int kind = kMainPostBit;
  if (hasComponent(kCornerPostBit) && isRailingBendAt(laid, at))
    kind = kCornerPostBit;
  else if (!laid.fixed[std::size_t(index)] && hasComponent(kSubPostBit))
    kind = kSubPostBit;
  const int which = kind == kSubPostBit ? QorRailingData::kSubPost : QorRailingData::kMainPost;
  // A style that cannot be opened is no failure: the railing's own description is used. The result
  // is a copy, so it does not depend on the style once the guard has closed it.
  KyDbOpenGuard<QorDbRailingStyle> style(mData.styleId, KyDbOpenMode::eForRead);
  QorRailingPost made =
      placedDescription(which, style.status() == Kymo::eOk ? style.get() : nullptr);
  made.place(kind, pointAt(at));
  return keepRailingPart(placed().posts, index, made);
}

const QorRailingPost* QorDbRailing::balusterAt(int index) const
{
  if (index < 0 || index >= balusterInstanceCount())
    return nullptr;
  KyDbOpenGuard<QorDbRailingStyle> style(mData.styleId, KyDbOpenMode::eForRead);
  QorRailingPost made = placedDescription(QorRailingData::kBaluster,
                                          style.status() == Kymo::eOk ? style.get() : nullptr);
  made.place(kBalusterBit, pointAt(layout().balusters[std::size_t(index)]));
  return keepRailingPart(placed().balusters, index, made);
}

// The style's component comes first and the railing's own description serves when there is none.
// If the railing's top or bottom extension was changed by itself, which its bit in changedReach
// tells, both extensions are taken from the railing and the rest from the style.
QorRailingPost QorDbRailing::placedDescription(int which, const QorDbRailingStyle* style) const
{
  const QorRailingPost& own = mData.descriptions[std::size_t(which)];
  const QorRailingPost* component = style ? style->postComponent(which) : nullptr;
  if (!component)
    return own;
  QorRailingPost made = *component;
  if (mData.changedReach & (1 << which))
    made.setExtensions(own.topExtension(), own.bottomExtension());
  return made;
}

// Builds the whole rail just to see whether anything is left of it, so callers in a loop do better
// to keep the count. Bottom rails give as many runs as their count, the other rails one.
int QorDbRailing::runCount(int rail) const
{
  if (railRun(rail).size() < 2)
    return 0;
  return rail == QorRailingData::kBottomRail ? mData.bottomRailCount : 1;
}

const QorRailingPath* QorDbRailing::run(int rail, int index) const
{
  if (index < 0 || index >= runCount(rail))
    return nullptr;
  KyDbOpenGuard<QorDbRailingStyle> style(mData.styleId, KyDbOpenMode::eForRead);
  const QorRailingPath* component =
      style.status() == Kymo::eOk ? style->railComponent(rail) : nullptr;
  QorRailingPath made = component ? *component : QorRailingPath();
  // Bottom rails stack upwards by their spacing.
  std::vector<KyGePoint3d> points = railRun(rail);
  // Run 0 stays at the rail's own height; with a spacing of 100, run 2 lies 200 above it.
  // Guardrails and handrails have run 0 alone, so nothing is added to them.
  for (KyGePoint3d& point : points)
    point.z += mData.bottomRailSpacing * index;
  made.setPoints(std::move(points));
  return keepRailingPart(placed().runs, std::make_pair(rail, index), made);
}

int QorDbRailing::handrailCount() const
{
  return runCount(QorRailingData::kHandrail);
}

int QorDbRailing::guardrailCount() const
{
  return runCount(QorRailingData::kGuardrail);
}

int QorDbRailing::bottomRailRunCount() const
{
  return runCount(QorRailingData::kBottomRail);
}

const QorRailingPath* QorDbRailing::handrail(int index) const
{
  return run(QorRailingData::kHandrail, index);
}

const QorRailingPath* QorDbRailing::guardrail(int index) const
{
  return run(QorRailingData::kGuardrail, index);
}

const QorRailingPath* QorDbRailing::bottomRail(int index) const
{
  return run(QorRailingData::kBottomRail, index);
}

namespace {

/// Left becomes right: side placements swap, an offset placed by itself
/// turns round, a centred rail stays.
void turnRailingSidesRound(QorRailingData& data)
{
  // Each rail is turned according to its placement: a side placement keeps its stored offset,
  // since railSideways ignores the sign there, and a rail placed by offset keeps its placement and
  // changes the sign. Doing both to one rail would leave a wrong sign behind for a later change of
  // placement.
  for (int rail = 0; rail < QorRailingData::kRailCount; ++rail) {
    const std::size_t r = std::size_t(rail);
    int& placement = data.railPlacements[r];
    if (placement == QorRailingData::kLeftSide || placement == QorRailingData::kRightSide)
      placement = placement == QorRailingData::kLeftSide ? QorRailingData::kRightSide
                                                         : QorRailingData::kLeftSide;
    else if (placement == QorRailingData::kByOffset)
      data.railOffsets[r] = -data.railOffsets[r];
  }
}

} // namespace

// Turns the direction of the path while the railing stays where it stands. What is measured or
// named by direction has to change with it: elevations, end extensions, fixed posts and the sides
// of the rails. On a stair the path is left alone, so there the rails do move to the other side.
Kymo::ErrorStatus QorDbRailing::reverse()
{
  const bool onStair = QorDbAnchorRailingToStair::cast(openAnchor()) != nullptr;
  // The anchor is closed before any writing, and what is needed of it has been kept as a plain
  // flag, since its pointer must not be used after this.
  closeAnchor();
  // The stair gives the path its direction: only the rails change sides.
  if (onStair)
    return change([&] { turnRailingSidesRound(mData); });
  // A clone is turned first, so a path that cannot be reversed leaves the railing as it was.
  std::unique_ptr<QorGePolyline2d> turned(static_cast<QorGePolyline2d*>(mData.path->clone()));
  if (turned->reverse() != Kymo::eOk)
    return Kymo::eInvalidInput;
  return change([&] {
    mData.path = std::move(turned);
    std::reverse(mData.elevations.begin(), mData.elevations.end());
    // The start becomes the end: each end's extensions go with it.
    std::swap(mData.extensions[QorRailingData::kStartAtFloor],
              mData.extensions[QorRailingData::kEndAtFloor]);
    std::swap(mData.extensions[QorRailingData::kStartAtLanding],
              mData.extensions[QorRailingData::kEndAtLanding]);
    std::swap(mData.extensionFlags[QorRailingData::kStartAtFloor],
              mData.extensionFlags[QorRailingData::kEndAtFloor]);
    std::swap(mData.extensionFlags[QorRailingData::kStartAtLanding],
              mData.extensionFlags[QorRailingData::kEndAtLanding]);
    // Measured from the other end, each fixed post keeps its place; the
    // rails keep their sides, which left and right now name the other way.
    for (QorRailingFixedPost& post : mData.fixedPosts)
      post.flags ^= QorRailingFixedPost::kFromEnd;
    // A post 500 from the start of a path of 3000 is now 500 from its end, which is 2500 along the
    // turned path and the same spot. Likewise a rail 50 to the left becomes one 50 to the right
    // and does not move.
    turnRailingSidesRound(mData);
  });
}

// Lifts the railing onto objects, either once or lastingly. The flag for elevating at posts is
// required and unknown flags are refused. An object that cannot be added ends the call before the
// railing is touched.
Kymo::ErrorStatus QorDbRailing::elevateToObjects(const std::vector<KyDbObjectId>& objects,
                                                 int flags)
{
  constexpr int known = kElevateAtPosts | kElevateFollowSurface | kElevateAnchored;
  if ((flags & kElevateAtPosts) != kElevateAtPosts || (flags & ~known) != 0)
    return Kymo::eInvalidInput;
  auto below = std::make_unique<QorDbAnchorRailingToObjects>();
  for (const KyDbObjectId& id : objects) {
    if (auto es = below->addObject(id); es != Kymo::eOk)
      return es;
  }
  below->setAtPostLocationsOnly((flags & kElevateFollowSurface) == 0);
  below->setOption((flags & kElevateAnchored) != 0);
  // Without the anchored flag the anchor is applied to the railing once and destroyed on return.
  // With it the railing takes ownership, and recompute reads the heights, now and on later calls,
  // because the option set above is what it looks for.
  if ((flags & kElevateAnchored) == 0) {
    KyGeMatrix3d ecs;
    getEcs(ecs);
    return below->attach(this, ecs);
  }
  if (auto es = setAnchor(std::move(below)); es != Kymo::eOk)
    return es;
  return recompute();
}

namespace {

/// An object's plan extents in the railing's coordinates: a rectangle,
/// counter-clockwise, turned when the railing is.
struct QorRailingFootprint {
  std::array<KyGePoint2d, 4> corners;
};

QorRailingFootprint railingFootprintOf(const KyDbExtents& box, const KyGeMatrix3d& toRailing)
{
  const KyGePoint3d& low = box.minPoint();
  const KyGePoint3d& high = box.maxPoint();
  const KyGePoint3d plan[] = {
      {low.x, low.y, 0.0}, {high.x, low.y, 0.0}, {high.x, high.y, 0.0}, {low.x, high.y, 0.0}};
  QorRailingFootprint footprint;
  for (std::size_t i = 0; i < 4; ++i) {
    // Corners are carried over one by one, not as a new box, so the rectangle keeps its true size
    // when the railing is turned. Heights are ignored, and so an object counts by its plan extents
    // wherever it lies above or below.
    const KyGePoint3d at = KyGePoint3d(plan[i]).transformBy(toRailing);
    footprint.corners[i] = {at.x, at.y};
  }
  const KyGeVector2d u = footprint.corners[1] - footprint.corners[0];
  const KyGeVector2d v = footprint.corners[3] - footprint.corners[0];
  // A mirrored railing sees the rectangle the other way round.
  if (u.x * v.y - u.y * v.x < 0.0)
    std::swap(footprint.corners[1], footprint.corners[3]);
  return footprint;
}

/// Inside by more than the tolerance: a point on a face is outside.
bool isInsideRailingFootprint(const KyGePoint3d& at, const QorRailingFootprint& footprint,
                              double tolerance)
{
  for (std::size_t i = 0; i < 4; ++i) {
    const KyGePoint2d& a = footprint.corners[i];
    const KyGeVector2d edge = footprint.corners[(i + 1) % 4] - a;
    // For a counter-clockwise rectangle this is positive to the left of the edge, which is the
    // inside, and equals the distance from the edge times its length. Comparing it with the
    // tolerance times the length saves a division, and a rectangle without width has nothing
    // inside it.
    const double side = edge.x * (at.y - a.y) - edge.y * (at.x - a.x);
    if (side <= tolerance * edge.length())
      return false;
  }
  return true;
}

/// Where the path crosses each footprint's edges, as distances along it in order.
std::vector<std::vector<double>>
railingCrossings(const QorGePolyline2d& path, const std::vector<QorRailingFootprint>& footprints)
{
  std::vector<std::vector<double>> crossings;
  crossings.reserve(footprints.size());
  for (const QorRailingFootprint& footprint : footprints) {
    std::vector<KyGePoint2d> points;
    for (std::size_t i = 0; i < 4; ++i)
      path.intersectWith(KyGeLineSeg2d(footprint.corners[i], footprint.corners[(i + 1) % 4]),
                         points);
    std::vector<double>& along = crossings.emplace_back();
    // The crossings are kept as distances along the path, because cleanupWithObjects moves the
    // ends along the path and looks for the next one on their way.
    for (const KyGePoint2d& point : points)
      along.push_back(path.getDistanceAtPoint(point));
    std::sort(along.begin(), along.end());
  }
  return crossings;
}

} // namespace

// Cuts back the ends of the path that lie within the plan extents of the objects, and leaves
// crossings in the middle alone. Nothing is written until the new ends are known. A railing on a
// stair gives eNotApplicable, because its path comes from the stair. An object that cannot be
// opened ends the call, while one without extents is passed over.
Kymo::ErrorStatus QorDbRailing::cleanupWithObjects(const std::vector<KyDbObjectId>& objects,
                                                   int flags)
{
  if ((flags & ~kCleanupEnds) != 0)
    return Kymo::eInvalidInput;
  KyGeMatrix3d toRailing;
  getInverseEcs(toRailing);
  std::vector<QorRailingFootprint> footprints;
  for (const KyDbObjectId& id : objects) {
    // The railing is no object to clean itself up against.
    if (!id.isNull() && id == objectId())
      continue;
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (entity.status() != Kymo::eOk)
      return Kymo::eNotThatKindOfClass;
    KyDbExtents box;
    if (entity->getGeomExtents(box) == Kymo::eOk && !box.isEmpty())
      footprints.push_back(railingFootprintOf(box, toRailing));
  }
  if (QorDbAnchorRailingToStair::cast(openAnchor())) {
    closeAnchor();
    return Kymo::eNotApplicable;
  }
  closeAnchor();
  if ((flags & kCleanupEnds) == 0 || footprints.empty())
    return Kymo::eOk;
  const double tolerance = KyGeContext::gTol.equalPoint();
  const double length = pathLength();
  const std::vector<std::vector<double>> crossings = railingCrossings(*mData.path, footprints);
  // Each end steps to where the path leaves the footprint it lies in, until
  // it lies in none: every step goes on along the path, so this ends.
  double from = 0.0;
  double to = length;
  for (bool moved = true; moved && from < to;) {
    moved = false;
    for (std::size_t b = 0; b < footprints.size() && from < to; ++b) {
      if (!isInsideRailingFootprint(pointAt(from), footprints[b], tolerance))
        continue;
      const auto& along = crossings[b];
      // Searching from just past the present position keeps a crossing already reached from being
      // found again, so each step makes headway. For a path of 3000 whose start lies in a
      // footprint that it leaves at 200, the start moves from 0 to 200, which is on the face and
      // so outside. If no crossing lies ahead, nothing of the path is left.
      const auto next = std::upper_bound(along.begin(), along.end(), from + tolerance);
      from = next == along.end() ? to : *next;
      moved = true;
    }
  }
  // The same from the other end and backwards, up to the start already found. It takes the last
  // crossing before the present end; if there is none, the two ends meet.
  for (bool moved = true; moved && from < to;) {
    moved = false;
    for (std::size_t b = 0; b < footprints.size() && from < to; ++b) {
      if (!isInsideRailingFootprint(pointAt(to), footprints[b], tolerance))
        continue;
      const auto& along = crossings[b];
      const auto next = std::lower_bound(along.begin(), along.end(), to - tolerance);
      to = next == along.begin() ? from : *std::prev(next);
      moved = true;
    }
  }
  // The path lies wholly within the footprints, or as good as wholly. A railing without length is
  // not made; the railing stays uncut and the caller learns of it.
  if (to - from <= tolerance)
    return Kymo::eInvalidInput;
  if (from <= tolerance && length - to <= tolerance)
    return Kymo::eOk;
  std::unique_ptr<QorGeCompCurve2d> piece = mData.path->getSubCurveBetweenDistances(from, to);
  if (!piece || !QorGePolyline2d::cast(piece.get()))
    return Kymo::eInvalidInput;
  // The kind of the piece was tested above, so ownership can pass to the typed pointer here
  // without a leak on the way out.
  std::unique_ptr<QorGePolyline2d> cut(static_cast<QorGePolyline2d*>(piece.release()));
  std::vector<double> elevations;
  if (!mData.elevations.empty()) {
    std::vector<double> bulges;
    const std::vector<KyGePoint2d> vertices = qorPolylineVertices(cut.get(), &bulges);
    // The cut can fall in the middle of a segment, so the elevations are read again from the old
    // path at each new vertex: a vertex 300 along the piece is at from + 300 on the old path. This
    // must happen before checkedChange replaces the layout that elevationAt reads.
    for (double at : railingVertexDistances(vertices, bulges))
      elevations.push_back(elevationAt(from + at));
  }
  return checkedChange([&](QorRailingData& data) {
    data.path = std::move(cut);
    data.elevations = std::move(elevations);
    // Fixed posts stay where they stand; those cut away stand at the new end.
    for (QorRailingFixedPost& post : data.fixedPosts) {
      // A post loses the part cut off at the end it is measured from. With 200 cut from the start,
      // a post stored at 500 from the start becomes 300 and stands where it did, and one measured
      // from the far end changes only by what was cut there.
      const double gone = (post.flags & QorRailingFixedPost::kFromEnd) ? length - to : from;
      post.distance = std::max(0.0, post.distance - gone);
    }
  });
}

// The style writes into the trial copy, so locations that would place too many posts are refused
// as a whole.
Kymo::ErrorStatus QorDbRailing::takeStyleLocations(const QorDbRailingStyle& style, bool lockedOnly)
{
  return checkedChange([&](QorRailingData& data) { style.applyLocations(data, lockedOnly); });
}

// Gives one elevation for each vertex of the path, either asked for at the vertices themselves or
// asked for at the feet of the posts and blended between them. It changes nothing in the railing;
// recompute puts the result in.
Kymo::ErrorStatus QorDbRailing::objectElevations(const QorDbAnchorRailingToObjects& anchor,
                                                 const KyGeMatrix3d& ecs,
                                                 std::vector<double>& elevations) const
{
  const QorRailingLayout& laid = layout();
  if (laid.refused)
    return Kymo::eOutOfRange;
  if (!anchor.atPostLocationsOnly()) {
    elevations = anchor.heightsAt(laid.vertices, ecs);
    return Kymo::eOk;
  }
  std::vector<KyGePoint2d> feet;
  feet.reserve(laid.posts.size());
  for (double at : laid.posts) {
    const KyGePoint3d foot = laid.pointOn(laid.segmentAt(at), at);
    feet.emplace_back(foot.x, foot.y);
  }
  const std::vector<double> heights = anchor.heightsAt(feet, ecs);
  elevations.clear();
  // Posts that stand in for the ends' leave the vertices beyond them at the
  // nearest post's height; a lone post gives its height to every vertex.
  if (heights.size() == 1) {
    elevations.assign(laid.distances.size(), heights.front());
    return Kymo::eOk;
  }
  for (double at : laid.distances) {
    // The same search as in segmentAt, over posts instead of vertices. With posts at 0, 1000 and
    // 2000, a vertex at 1500 gives k = 1 and t = 0.5, the mean of the second and third heights. It
    // needs two posts at least, which is why a single height is dealt with above.
    const auto after = std::upper_bound(laid.posts.begin() + 1, laid.posts.end() - 1, at);
    const std::size_t k = std::size_t(after - laid.posts.begin()) - 1;
    const double span = laid.posts[k + 1] - laid.posts[k];
    const double t = span > 0.0 ? std::clamp((at - laid.posts[k]) / span, 0.0, 1.0) : 0.0;
    elevations.push_back(heights[k] + (heights[k + 1] - heights[k]) * t);
  }
  return Kymo::eOk;
}

// Brings the railing in line with its anchor and its style. It asks the anchor for a path,
// elevations and end positions, closes it, and then writes everything in one checked change, so a
// refusal leaves the old state whole. If nothing calls for a change, it lays out the posts again.
Kymo::ErrorStatus QorDbRailing::recompute()
{
  // A copy, since the anchor's evaluate is handed this list to work on and the result is compared
  // with the layout's own vertices further down.
  std::vector<KyGePoint2d> vertices = layout().vertices;
  std::vector<double> elevations;
  Kymo::ErrorStatus es = Kymo::eNotApplicable;
  // The anchor the railing owns, in the drawing or still held before it joins.
  const auto* anchor = QorDbAnchorRailingBase::cast(openAnchor());
  const auto* objects = QorDbAnchorRailingToObjects::cast(anchor);
  // Object anchors are followed only when their option is set. Otherwise the status stays
  // eNotApplicable, which below means that path and elevations remain as they are.
  if (objects && objects->option()) {
    KyGeMatrix3d ecs;
    getEcs(ecs);
    es = objectElevations(*objects, ecs, elevations);
  } else if (anchor && !objects) {
    es = anchor->evaluate(vertices, elevations);
  }
  int startPosition = QorRailingData::kStartAtFloor;
  int endPosition = QorRailingData::kEndAtFloor;
  // This needs the anchor open, so it comes before closeAnchor. Without an anchor both positions
  // are the floor, which also resets a railing that has left its stair.
  if (anchor)
    anchor->extensionPositions(startPosition, endPosition);
  closeAnchor();
  if (es != Kymo::eOk && es != Kymo::eNotApplicable)
    return es;
  std::unique_ptr<QorGePolyline2d> path;
  // An anchor that only lifts the path keeps its arcs.
  const bool followed = es == Kymo::eOk;
  if (followed && !(vertices == layout().vertices && elevations.size() == vertices.size())) {
    // New vertices come without bulges, so the path made from them is straight between them. The
    // path is rebuilt only when the vertices differ or the elevations do not match them in number.
    path = qorRailingPolyline(vertices);
    // Repeated points make no segment, so the path can have fewer vertices than the anchor gave
    // elevations. The two would no longer belong together, and the result is refused.
    if (qorPolylineVertices(path.get()).size() != elevations.size())
      return Kymo::eInvalidInput;
  }
  KyDbOpenGuard<QorDbRailingStyle> style(mData.styleId, KyDbOpenMode::eForRead);
  const QorDbRailingStyle* locking = style.status() == Kymo::eOk ? style.get() : nullptr;
  const bool samePositions =
      startPosition == mData.startPosition && endPosition == mData.endPosition;
  // Nothing came from an anchor and no locked style has locations to impose, so the values stand
  // and a new layout is enough.
  if (!followed && samePositions &&
      (!locking || !(locking->railLocationsLocked() || locking->postLocationsLocked())))
    return layOutAnew();
  const bool onStair = followed && !objects;
  // The style's locked locations, the path, the elevations and the positions go in together, so
  // the count of posts is tested on the final combination and not on a state halfway there.
  if (auto es = checkedChange([&](QorRailingData& data) {
        if (locking)
          locking->applyLocations(data, true);
        if (path)
          data.path = std::move(path);
        if (followed)
          data.elevations = std::move(elevations);
        data.startPosition = startPosition;
        data.endPosition = endPosition;
      });
      es != Kymo::eOk || !onStair)
    return es;
  // The path lies in the stair's coordinates: a railing made beside a stair
  // that was moved must stand in them too, not only once the stair moves.
  return updateEcs(true);
}

Kymo::ErrorStatus QorDbRailing::ownerModified(const KyDbObject* sender)
{
  if (!isErased() && !anchorId().isNull()) {
    // A stair the railing stands on has changed: the railing follows it.
    const Kymo::ErrorStatus upgraded = upgradeOpen();
    // eOk means that this call raised the railing to write, and eWasOpenForWrite that it was open
    // for writing already. Both allow the recompute, but only the first is undone below, so the
    // caller's open mode is left as it was found.
    if (upgraded == Kymo::eOk || upgraded == Kymo::eWasOpenForWrite)
      recompute();
    if (upgraded == Kymo::eOk)
      downgradeOpen();
  }
  // The base class hears of the change in every case, also when the railing is erased, has no
  // anchor or could not be opened for writing.
  return QorDbGeo::ownerModified(sender);
}

Kymo::ErrorStatus qorRedistributeRailingPosts(QorDbRailing* railing)
{
  return railing ? railing->recompute() : Kymo::eNullPtr;
}

void QorDbRailing::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  list.addDictRecord("Style", mData.styleId, false);
  list.addLength("Length", pathLength());
  // The names are read by rail index and must keep the same order as kRailingRailBits.
  static const char* const kRailNames[] = {"Guardrail", "Handrail", "Bottom rail"};
  for (int rail = 0; rail < QorRailingData::kRailCount; ++rail) {
    if (hasComponent(kRailingRailBits[rail]))
      list.addLength(std::string(kRailNames[rail]) + " height", railHeight(rail));
  }
  list.addLength("Post spacing", mData.postSpacing);
  list.addInteger("Fixed posts", fixedPostCount());
  list.addInteger("Posts", postCount());
  // Posts are listed from 1 while the methods count from 0. The ends of the path are marked as
  // fixed too, so there can be more marks than the number of fixed posts given above.
  for (int i = 0; i < postCount(); ++i)
    list.addLength("Post " + std::to_string(i + 1) + (isFixedPostAt(i) ? " (fixed)" : ""),
                   postPosition(i));
  if (hasComponent(kBalusterBit))
    list.addInteger("Balusters", balusterInstanceCount());
}
