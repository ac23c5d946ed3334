// QorGaLayoutJoints.cpp - trimming where members meet: a member stops at the
// near face of a stronger one or runs to its far face, equal members mitre,
// and a set-back member lets the other run on.
#include "QorGaLayoutJoints.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "QorDbGridAssembly.h"
#include "QorGaCleanup.h"
#include "QorGaLayout.h"
#include "QorGeNestedGridComponents.h"

namespace {

using Edge = QorGaLayoutEdge;

// A straight segment has this direction along its whole length. An arc has it only at its start,
// so the callers use the value only once they know the segment is straight.
KyGeVector2d directionOf(const QorGaLayoutSegment& segment)
{
  return segment.tangentAt(0.0);
}

/// The member's direction at an end (1 % in along an arc), pointing away from the node there.
KyGeVector2d awayFrom(const Edge& edge, int end)
{
  const KyGeVector2d d = edge.segment->tangentAt(end == 0 ? 0.01 : 0.99);
  // The tangent runs from the segment's start to its end, so at the end it is negated to point
  // back into the member.
  return end == 0 ? d : -d;
}

// A clockwise quarter turn that keeps the length: (1, 0) becomes (0, -1). Offsets across a member
// are counted positive this way, so its left is the negated result.
KyGeVector2d rightOf(const KyGeVector2d& d)
{
  return {d.y, -d.x};
}

/// A face of a member: a line through a point along a direction, or a circle
/// about the point with a radius.
struct Face {
  KyGePoint2d point;
  // Used for a line only, and not assumed to have unit length: circleHits and footOn divide by its
  // length, and in meet the scale cancels out.
  KyGeVector2d direction;
  // Zero marks a line. parallelTo gives no face for an arc shrunk below the tolerance, so a small
  // circle cannot pass for a line.
  double radius = 0.0;
  bool isCircle() const { return radius > 0.0; }
};

/// The curve the member's segment runs along, moved across to its right; on an
/// arc none once its radius falls below the tolerance.
std::optional<Face> parallelTo(const QorGaLayoutSegment& segment, double across, double tolerance)
{
  if (!segment.isArc()) {
    const KyGeVector2d d = directionOf(segment);
    return Face{segment.start() + rightOf(d) * across, d};
  }
  // Right of a counter-clockwise arc lies outwards.
  const double radius = segment.radius() + across * segment.turn();
  // With a radius of 5000 and 100 across, a turn() of 1 gives 5100 and a turn() of -1 gives 4900.
  // An inward shift larger than the radius would turn negative and has no curve.
  if (radius < tolerance)
    return std::nullopt;
  return Face{segment.center, {}, radius};
}

/// The positive face lies left of the segment's direction, the negative right.
std::optional<Face> faceOf(const Edge& edge, bool positive, double tolerance)
{
  // The definition is dereferenced unchecked, so mitre, face and manyMembers test it before they
  // ask for a face.
  const auto& definition = *edge.definition;
  // Distances count to the right. With an offset of 20 and extents of 50 each way, the positive
  // face is at -30, 30 to the left, and the negative one at 70.
  const double across =
      positive ? edge.offset - definition.extentPlusX() : edge.offset + definition.extentMinusX();
  return parallelTo(*edge.segment, across, tolerance);
}

/// Where a line meets a circle or two circles meet: the points, nearer one first. Circles
/// about the same centre (within the tolerance) never meet.
std::vector<KyGePoint2d> circleHits(const Face& a, const Face& b, const KyGePoint2d& near,
                                    double tolerance)
{
  std::vector<KyGePoint2d> hits;
  // Only the first face may be a line; the second must be a circle, and meet orders its arguments
  // to suit.
  if (!a.isCircle()) {
    const KyGeVector2d d = a.direction / a.direction.length();
    const KyGePoint2d foot = a.point + d * (b.point - a.point).dotProduct(d);
    const double gap = (b.point - foot).length();
    // A line that just touches the circle passes this test and gives the same point twice, so a
    // non-empty result holds two entries.
    if (gap > b.radius)
      return hits;
    const double half = std::sqrt(b.radius * b.radius - gap * gap);
    hits = {foot - d * half, foot + d * half};
  } else {
    const KyGeVector2d between = b.point - a.point;
    const double distance = between.length();
    // No points when the centres coincide, the circles lie too far apart or one lies inside the
    // other. The first test also keeps the divisions by the distance below valid.
    if (distance <= tolerance || distance > a.radius + b.radius ||
        distance < std::fabs(a.radius - b.radius))
      return hits;
    const double along =
        (a.radius * a.radius - b.radius * b.radius + distance * distance) / (2.0 * distance);
    // Rounding can push the difference just below zero when the circles touch, and the clamp keeps
    // the root defined. With both radii 5 and the centres 8 apart, along is 4 and half is 3.
    const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const KyGeVector2d unit = between / distance;
    const KyGePoint2d foot = a.point + unit * along;
    hits = {foot + rightOf(unit) * half, foot - rightOf(unit) * half};
  }
  if ((hits[1] - near).length() < (hits[0] - near).length())
    std::swap(hits[0], hits[1]);
  return hits;
}

/// Where two faces meet; of two points the one nearer to the node.
std::optional<KyGePoint2d> meet(const std::optional<Face>& a, const std::optional<Face>& b,
                                const KyGePoint2d& node, double tolerance)
{
  // A missing face is passed on as a missing point, so callers can hand over faceOf results
  // directly and test only the outcome.
  if (!a || !b)
    return std::nullopt;
  if (a->isCircle() || b->isCircle()) {
    const auto hits =
        a->isCircle() ? circleHits(*b, *a, node, tolerance) : circleHits(*a, *b, node, tolerance);
    return hits.empty() ? std::nullopt : std::optional<KyGePoint2d>(hits.front());
  }
  const double denominator = a->direction.crossProduct(b->direction);
  // Parallel lines have no single meeting point, and this also guards the division. Callers treat
  // the empty result as a case of its own: mitre stores a cleanup without lengths, face goes on
  // with a flat cut.
  if (std::fabs(denominator) <= 1e-12)
    return std::nullopt;
  // For a line through (0, 0) along (1, 0) and one through (4, -2) along (0, 1), the denominator
  // is 1 and t is 4, which gives (4, 0).
  const double t = (b->point - a->point).crossProduct(b->direction) / denominator;
  return a->point + a->direction * t;
}

/// Signed distance along the member from its axis point at the node: negative
/// inwards; on an arc along the shorter way round.
double cutLength(const Edge& edge, int end, const KyGePoint2d& point)
{
  const QorGaLayoutSegment& segment = *edge.segment;
  const KyGePoint2d& node = segment.nodes[end]->point;
  if (!segment.isArc()) {
    const KyGeVector2d d = directionOf(segment);
    // Measured from the offset axis, not from the node itself. A point 30 into the member gives
    // -30, and one 30 beyond the node gives 30.
    return (point - (node + rightOf(d) * edge.offset)).dotProduct(-awayFrom(edge, end));
  }
  const KyGeVector2d from = node - segment.center, to = point - segment.center;
  // The signed angle from the node to the point about the centre, at most half a turn either way,
  // which is what picks the shorter way round.
  const double turn = std::atan2(from.crossProduct(to), from.dotProduct(to));
  // Into the member is the sweep's way round from its start, against it from its end.
  const double inwards = end == 0 ? segment.sweep : -segment.sweep;
  // The angle becomes a length on the member's own offset axis. At an axis radius of 5000, a point
  // 0.01 radians into the member gives -50.
  const double axis = segment.radius() + edge.offset * segment.turn();
  return -std::copysign(1.0, inwards) * turn * axis;
}

/// The point's distance to the right of the member's segment.
double acrossOf(const QorGaLayoutSegment& segment, const KyGePoint2d& point)
{
  // The turn factor gives this the same sign as the across value of parallelTo, where right is
  // outwards on a counter-clockwise arc and inwards on a clockwise one.
  if (segment.isArc())
    return ((point - segment.center).length() - segment.radius()) * segment.turn();
  return (point - segment.start()).dotProduct(rightOf(directionOf(segment)));
}

bool isThin(const Edge& edge, double tolerance)
{
  // A missing definition counts as thin, so a false result also tells the caller that the
  // definition may be dereferenced; rank in corner relies on that.
  const QorGeNestedGridEdgeDef* definition = edge.definition;
  return !definition || definition->extentPlusX() + definition->extentMinusX() < tolerance ||
         definition->extentPlusY() + definition->extentMinusY() < tolerance;
}

std::uint16_t openBit(int end)
{
  return end == 0 ? Edge::kOpenStart : Edge::kOpenEnd;
}

// The cleanup is given plain pointers to the members it was cut against. repairNode reads them
// back to find ends whose partner has since been consumed.
template <class T> std::unique_ptr<T> cleanupAgainst(Edge* first, Edge* second)
{
  auto cleanup = std::make_unique<T>();
  cleanup->setFirstEdge(first);
  cleanup->setSecondEdge(second);
  return cleanup;
}

} // namespace

// Only the first shared node found is treated, trying p's start before its end. Without a shared
// node nothing happens.
void QorGaLayoutJoints::cornerAtSharedNode(Edge& p, Edge& q)
{
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b)
      if (p.segment->nodes[a] == q.segment->nodes[b]) {
        corner(p, a, q, b);
        return;
      }
}

// Trims A's end against B alone: the first form runs A on to B's far face, the other stops it at
// the near face. A's definition is not needed, and a B without one counts as having no depth.
void QorGaLayoutJoints::butt(Edge& a, int endA, Edge& b, int endB, bool firstForm)
{
  const KyGeVector2d dirA = awayFrom(a, endA), dirB = awayFrom(b, endB);
  // One length can only describe a square cut, so members that do not meet at a right angle keep
  // whatever their end already holds.
  if (std::fabs(dirA.dotProduct(dirB)) > KyGeContext::gTol.equalVector())
    return;
  const double half = b.definition ? b.definition->depth() * 0.5 : 0.0;
  // B's own direction at the node, turned to its left.
  const KyGeVector2d left = -rightOf(endB == 0 ? dirB : -dirB);
  // B's offset counts to its right, so the side A comes from decides whether that offset brings
  // the face nearer or moves it away.
  const bool onLeft = (left - dirA).length() <= KyGeContext::gTol.equalVector();
  // With a half depth of 50 and an offset of 20, an A on B's left gets 70 in the first form and
  // -30 in the second. On the right it gets 30 and -70.
  double length = onLeft ? (firstForm ? b.offset + half : half - b.offset)
                         : (firstForm ? half - b.offset : half + b.offset);
  if (!firstForm)
    length = -length;
  // A negligible trim stores nothing and does not clear an older cleanup; repairNode therefore
  // resets the end before it calls here.
  if (std::fabs(length) <= mLayout.pointTolerance())
    return;
  auto cleanup = cleanupAgainst<QorGaCleanupButt>(&b, &b);
  cleanup->setLength(length);
  a.cleanups[endA] = std::move(cleanup);
}

double QorGaLayoutJoints::setback(const Edge& edge, int end) const
{
  const KyGePoint2d& s = edge.segment->start();
  const KyGePoint2d& e = edge.segment->end();
  const double tol = mLayout.pointTolerance();
  // The extensions follow position, not drawing direction: on an upright or level segment the
  // start extension belongs to the lower or left end. A segment drawn from (0, 3000) to (0, 0)
  // therefore takes its end extension at end 0. Slanted segments keep their drawn order.
  const bool reversed =
      (std::fabs(s.x - e.x) <= tol && s.y > e.y) || (std::fabs(s.y - e.y) <= tol && s.x > e.x);
  const bool atStart = (end == 0) != reversed;
  return atStart ? edge.definition->startExtension() : edge.definition->endExtension();
}

bool QorGaLayoutJoints::runsIntoMiterBoundary(const Edge& edge, int end) const
{
  if (edge.cell->assignment)
    return false;
  // Only filled in by the calls below; whether an angle exists is what counts, not its value.
  double angle = 0.0;
  const std::uint8_t here = edge.segment->nodes[end]->flags;
  const std::uint8_t there = edge.segment->nodes[1 - end]->flags;
  // The member must reach the boundary at this end and leave it at the other. One that runs along
  // the boundary has the bit at both nodes and does not count.
  const auto into = [&](std::uint8_t bit) { return (here & bit) && !(there & bit); };
  return (mLayout.mAssembly.startMiterAngle(angle) && into(QorGaLayoutNode::kOnStart)) ||
         (mLayout.mAssembly.endMiterAngle(angle) && into(QorGaLayoutNode::kOnEnd));
}

// Settles the meeting of two members in a fixed order: setbacks first, then mitred assembly
// boundaries, then strength. Each case returns, so a later one applies only when the earlier ones
// do not.
void QorGaLayoutJoints::corner(Edge& p, int endP, Edge& q, int endQ)
{
  if (!p.definition && !q.definition)
    return;
  // The ends count as treated even if no trim follows. rankedMembers skips ends whose bit is
  // cleared, so clearing it here keeps them from being handled twice.
  p.flags &= ~openBit(endP);
  q.flags &= ~openBit(endQ);
  const double tol = mLayout.tolerance(), pointTol = mLayout.pointTolerance();
  if (isThin(p, tol) && isThin(q, tol))
    return;
  // Pieces of one custom segment that stay alike come out as one member.
  constexpr std::uint16_t kAlike = Edge::kConsumed | Edge::kSuppressed;
  if (mLayout.isCustom() && p.customSegment > 0 && p.customSegment == q.customSegment &&
      p.definition == q.definition && (p.flags & kAlike) == (q.flags & kAlike)) {
    // The joins record the partner even where no cleanup is stored, and repairNode falls back on
    // them to notice that a partner has gone.
    p.joins[endP] = &q;
    q.joins[endQ] = &p;
  }
  const double setP = p.definition ? setback(p, endP) : 0.0;
  const double setQ = q.definition ? setback(q, endQ) : 0.0;
  const bool backP = std::fabs(setP) > pointTol, backQ = std::fabs(setQ) > pointTol;
  // When both stand back from the node, neither reaches the other and there is nothing to trim.
  if (backP && backQ)
    return;
  if (backP || backQ) {
    Edge& other = backP ? q : p;
    const int otherEnd = backP ? endQ : endP;
    // Only the member that is not set back is trimmed: to the far face for a positive setback, to
    // the near face for a negative one.
    if (!runsIntoMiterBoundary(other, otherEnd))
      butt(other, otherEnd, backP ? p : q, backP ? endP : endQ, (backP ? setP : setQ) > 0.0);
    return;
  }
  // The member that runs into the mitred boundary is left untrimmed here and the other stops at
  // its near face. P is tested first, so it takes precedence if both qualify.
  if (runsIntoMiterBoundary(p, endP)) {
    butt(q, endQ, p, endP, false);
    return;
  }
  if (runsIntoMiterBoundary(q, endQ)) {
    butt(p, endP, q, endQ, false);
    return;
  }
  // Width decides and the normal offset only breaks ties. A member without a definition ranks with
  // zero width, and a thin one with zero normal offset.
  const auto rank = [&](const Edge& edge) {
    const double width = edge.definition ? edge.definition->width() : 0.0;
    const double normal = isThin(edge, tol) ? 0.0 : edge.definition->offsetY();
    return std::pair{width, normal};
  };
  const auto [widthP, normalP] = rank(p);
  const auto [widthQ, normalQ] = rank(q);
  const bool sameWidth = std::fabs(widthP - widthQ) <= pointTol;
  if (sameWidth && std::fabs(normalP - normalQ) <= pointTol) {
    mitre(p, endP, q, endQ);
    return;
  }
  const bool pStronger = sameWidth ? normalP > normalQ : widthP > widthQ;
  Edge& strong = pStronger ? p : q;
  Edge& weak = pStronger ? q : p;
  const int strongEnd = pStronger ? endP : endQ, weakEnd = pStronger ? endQ : endP;
  // The two trims complement each other: the stronger member fills the corner up to the weaker
  // one's far face, and the weaker one ends at the stronger one's near face.
  butt(strong, strongEnd, weak, weakEnd, true);
  butt(weak, weakEnd, strong, strongEnd, false);
}

void QorGaLayoutJoints::mitre(Edge& p, int endP, Edge& q, int endQ)
{
  constexpr std::uint16_t kOut = Edge::kConsumed | Edge::kSuppressed | Edge::kProfileOverride;
  if (!p.definition || !q.definition || p.has(kOut) || q.has(kOut))
    return;
  // If both segments start, or both end, at the node, their directions oppose each other through
  // the corner and the left face of one continues in the right face of the other. With p going
  // east and q going north from the node, p's left face meets q's right face in the inner corner.
  const bool sameKind = endP == endQ;
  const double tol = mLayout.tolerance();
  const KyGePoint2d& node = p.segment->nodes[endP]->point;
  const auto first = meet(faceOf(p, true, tol), faceOf(q, !sameKind, tol), node, tol);
  const auto second = meet(faceOf(p, false, tol), faceOf(q, sameKind, tol), node, tol);
  const auto place = [&](Edge& edge, int end, Edge& other, const KyGePoint2d* positive,
                         const KyGePoint2d* negative) {
    auto cleanup = cleanupAgainst<QorGaCleanupMitreSingle>(&other, &other);
    if (positive && negative) {
      cleanup->setFirstLength(cutLength(edge, end, *positive));
      cleanup->setSecondLength(cutLength(edge, end, *negative));
    }
    edge.cleanups[end] = std::move(cleanup);
  };
  // Faces that do not meet, such as those of two members in line, still get a cleanup that names
  // the partner but sets no lengths.
  if (!first || !second) {
    place(p, endP, q, nullptr, nullptr);
    place(q, endQ, p, nullptr, nullptr);
    return;
  }
  place(p, endP, q, &*first, &*second);
  // For q the first point lies on its negative face when both meet at the same kind of end.
  place(q, endQ, p, sameKind ? &*second : &*first, sameKind ? &*first : &*second);
}

// Trims a member's end where other members cross on both sides of the node. A single butt length
// serves when these run straight through at a right angle to it; otherwise face works out the cut.
void QorGaLayoutJoints::endRule(Edge& edge, const QorGaLayoutCell& cell, int end)
{
  const QorGaLayoutNode& node = *edge.segment->nodes[end];
  const double tol = mLayout.tolerance();
  const bool vertical = edge.has(Edge::kVertical);
  Edge* crossing[2] = {nullptr, nullptr};
  QorGaLayoutSegment* segments[2] = {nullptr, nullptr};
  for (QorGaLayoutSegment* segment : node.segments) {
    if (segment == edge.segment)
      continue;
    const KyGePoint2d& other = segment->nodes[segment->nodes[0] == &node ? 1 : 0]->point;
    // Index 0 is the side to the left of a vertical member or above a horizontal one, index 1 the
    // opposite side. A segment that continues the member's own line falls within the tolerance and
    // is skipped.
    const double along = vertical ? other.x - node.point.x : node.point.y - other.y;
    const int which = along < -tol ? 0 : along > tol ? 1 : -1;
    if (which < 0)
      continue;
    if (Edge* member = mLayout.sideMember(*segment, cell)) {
      crossing[which] = member;
      segments[which] = segment;
    }
  }
  // With a member on one side only, this rule does not apply and the end stays as it is.
  if (!crossing[0] || !crossing[1])
    return;
  const KyGeVector2d d0 = directionOf(*segments[0]), d1 = directionOf(*segments[1]);
  const bool parallel = !segments[0]->isArc() && !segments[1]->isArc() &&
                        std::fabs(d0.crossProduct(d1)) <= KyGeContext::gTol.equalVector();
  if (!parallel || std::fabs(d0.dotProduct(awayFrom(edge, end))) > 1e-8) {
    // A side at an angle to the member: it is cut to the crossing members' faces.
    const int end0 = segments[0]->nodes[0] == &node ? 0 : 1;
    const int end1 = segments[1]->nodes[0] == &node ? 0 : 1;
    // face expects its first crossing member on the right as seen from the node into the edge. For
    // a vertical member arriving from below, that is the left one, index 0; for one leaving
    // upwards it is index 1.
    if (end == 1)
      face(edge, end, *crossing[0], end0, *crossing[1], end1);
    else
      face(edge, end, *crossing[1], end1, *crossing[0], end0);
    return;
  }
  const Edge& first = *crossing[0];
  const double half = first.definition ? first.definition->depth() * 0.5 : 0.0;
  const bool firstStartsHere = segments[0]->nodes[0] == &node;
  // Only the first crossing member sets the length, though both are recorded. With a half depth of
  // 50 and an offset of 20 it is -30 or -70, depending on which side of that member the edge lies.
  const double length =
      (end == 1) == firstStartsHere ? first.offset - half : -(half + first.offset);
  if (std::fabs(length) <= mLayout.pointTolerance())
    return;
  auto cleanup = cleanupAgainst<QorGaCleanupButt>(crossing[0], crossing[1]);
  cleanup->setLength(length);
  edge.cleanups[end] = std::move(cleanup);
}

// Must run after members have been marked consumed, since repairNode acts only on ends whose
// partner carries that flag.
void QorGaLayoutJoints::repairHiddenNodes()
{
  for (const auto& node : mLayout.mNodes)
    if (node->flags & QorGaLayoutNode::kHidden)
      repairNode(*node);
}

void QorGaLayoutJoints::repairNode(QorGaLayoutNode& node)
{
  // Members whose trim at this node was against a member now gone, by level.
  std::map<std::size_t, std::vector<std::pair<Edge*, int>>> levels;
  for (QorGaLayoutSegment* segment : node.segments)
    for (Edge* edge : segment->edges) {
      if (edge->has(Edge::kConsumed | Edge::kSuppressed) || !edge->definition)
        continue;
      const int end = edge->endAt(&node);
      auto& cleanup = edge->cleanups[end];
      const auto gone = [](const Edge* other) { return other && other->has(Edge::kConsumed); };
      // An existing cleanup names its partners itself; the joins are consulted only where there is
      // none. An end whose partners all remain keeps its trim.
      if (cleanup ? !(gone(cleanup->firstEdge()) || gone(cleanup->secondEdge()))
                  : !gone(edge->joins[end]))
        continue;
      cleanup.reset();
      // The key orders members by path length, with boundary members just above the others of the
      // same length: a path of 1 gives 3 for a boundary member and 2 for any other.
      levels[2 * edge->path.size() + (edge->has(Edge::kBoundary) ? 1 : 0)].emplace_back(edge, end);
    }
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    auto& group = level->second;
    // From the highest level down, exactly two boundary members on different segments form a new
    // corner. They are then cleared, so the pass below neither trims them again nor butts others
    // against them.
    if (level->first % 2 == 0 || group.size() != 2 ||
        group[0].first->segment == group[1].first->segment)
      continue;
    corner(*group[0].first, group[0].second, *group[1].first, group[1].second);
    group.clear();
  }
  // The rest stop at the nearest lower level's member, else run to a higher one's far face.
  for (auto level = levels.begin(); level != levels.end(); ++level)
    for (const auto& member : level->second) {
      // Named copies, not a structured binding: clang 14 lets no lambda capture those.
      const auto edge = member.first;
      const auto end = member.second;
      const auto against = [&](auto first, auto last, bool firstForm) {
        for (auto it = first; it != last; ++it)
          for (auto [other, otherEnd] : it->second)
            if (other->segment != edge->segment) {
              // The search ends at the first member on another segment, even if butt finds the two
              // not square and leaves the end untrimmed.
              butt(*edge, end, *other, otherEnd, firstForm);
              return true;
            }
        return false;
      };
      // The reversed iterator starts at the level just below this one, so members of the same
      // level are never tried. Higher levels are searched only if the lower ones hold no
      // candidate.
      if (!against(std::make_reverse_iterator(level), levels.rend(), false))
        against(std::next(level), levels.end(), true);
    }
}

namespace {

/// The foot of the node on a face.
KyGePoint2d footOn(const Face& face, const KyGePoint2d& point)
{
  if (face.isCircle()) {
    const KyGeVector2d radial = point - face.point;
    const double length = radial.length();
    // At the centre itself every direction is equally near, so the point is returned unchanged
    // instead of dividing by zero.
    return length > 0.0 ? face.point + radial * (face.radius / length) : point;
  }
  const KyGeVector2d d = face.direction;
  return face.point + d * ((point - face.point).dotProduct(d) / d.dotProduct(d));
}

double angleAway(const Edge& edge, int end)
{
  const KyGeVector2d d = awayFrom(edge, end);
  const double a = std::atan2(d.y, d.x);
  // Brings the angle into the range from 0 to a full turn, so that sorting gives the
  // counter-clockwise order: straight down becomes 270 degrees, not -90.
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

} // namespace

// Cuts E's end to the faces of two crossing members, F1 on its right and F2 on its left as seen
// from the node. The result is a butt, a single mitre or a double mitre with an apex, whichever
// the faces call for.
void QorGaLayoutJoints::face(Edge& e, int endE, Edge& f1, int endF1, Edge& f2, int endF2)
{
  e.flags &= ~openBit(endE);
  if (e.has(Edge::kSuppressed) || !e.definition || !f1.definition || !f2.definition)
    return;
  const KyGePoint2d& node = e.segment->nodes[endE]->point;
  const double tol = mLayout.tolerance(), pointTol = mLayout.pointTolerance();
  // The crossing faces are those turned towards E.
  const std::optional<Face> crossing[2] = {faceOf(f1, endF1 == 0, tol),
                                           faceOf(f2, endF2 != 0, tol)};
  const auto rightFace = faceOf(e, endE != 0, tol), leftFace = faceOf(e, endE == 0, tol);
  if (!crossing[0] || !crossing[1] || !rightFace || !leftFace)
    return;
  std::optional<KyGePoint2d> apex;
  bool flat = false;
  const KyGePoint2d foot1 = footOn(*crossing[0], node), foot2 = footOn(*crossing[1], node);
  // Faces that share the same foot have their common point there. This is tested first because
  // meet finds no point for parallel lines, even when they coincide.
  if ((foot1 - foot2).length() <= pointTol) {
    apex = foot1;
    flat = !crossing[0]->isCircle() && !crossing[1]->isCircle() &&
           std::fabs(crossing[0]->direction.crossProduct(crossing[1]->direction)) <= 1e-12;
  } else {
    apex = meet(crossing[0], crossing[1], node, tol);
    flat = !apex;
  }
  // E's faces: the one on its right seen from the node meets F1 first, the left one F2.
  struct Hit {
    std::optional<KyGePoint2d> point;
    int member = -1;
  };
  const auto furthest = [&](const std::optional<Face>& side, int firstMember) {
    Hit best;
    for (int k = 0; k < 2; ++k) {
      const int member = k == 0 ? firstMember : 1 - firstMember;
      const auto point = meet(side, crossing[member], node, tol);
      // Further along the face is further from the node, against the cut length.
      if (point &&
          (!best.point || cutLength(e, endE, *point) < cutLength(e, endE, *best.point) - pointTol))
        best = {point, member};
    }
    return best;
  };
  const Hit right = furthest(rightFace, 0);
  const Hit left = furthest(leftFace, 1);
  if (!right.point || !left.point)
    return;
  // If one member cuts both of E's faces, the other does not shape the end, so the apex is dropped
  // and the cut is a single line.
  if (right.member == left.member)
    flat = true;
  const bool positiveIsLeft = endE == 0;
  const KyGePoint2d& positive = positiveIsLeft ? *left.point : *right.point;
  const KyGePoint2d& negative = positiveIsLeft ? *right.point : *left.point;
  const double first = cutLength(e, endE, positive), second = cutLength(e, endE, negative);
  // Equal lengths on both faces mean a square end, for which one butt length is enough.
  if (flat && std::fabs(first - second) <= pointTol) {
    auto cleanup = cleanupAgainst<QorGaCleanupButt>(&f1, &f2);
    cleanup->setLength(first);
    e.cleanups[endE] = std::move(cleanup);
    return;
  }
  if (flat) {
    auto cleanup = cleanupAgainst<QorGaCleanupMitreSingle>(&f1, &f2);
    cleanup->setFirstLength(first);
    cleanup->setSecondLength(second);
    e.cleanups[endE] = std::move(cleanup);
    return;
  }
  // The apex across E's axis, positive on the left of its segment.
  double across = e.offset - acrossOf(*e.segment, *apex);
  if (std::fabs(across) <= tol)
    across = 0.0;
  auto cleanup = cleanupAgainst<QorGaCleanupMitreDouble>(&f1, &f2);
  cleanup->setFirstLength(first);
  cleanup->setSecondLength(second);
  cleanup->setApex({cutLength(e, endE, *apex), across});
  e.cleanups[endE] = std::move(cleanup);
}

void QorGaLayoutJoints::customNode(QorGaLayoutNode& node)
{
  const double pointTol = mLayout.pointTolerance();
  std::vector<Member> boundary, internal;
  for (QorGaLayoutSegment* segment : node.segments) {
    if (segment->edges.empty())
      continue;
    // Only the first member of each segment takes part at a custom node.
    Edge& edge = *segment->edges.front();
    const int end = segment->nodes[1] == &node ? 1 : 0;
    if (!edge.definition || edge.has(Edge::kSuppressed))
      continue;
    const double setback =
        end == 1 ? edge.definition->endExtension() : edge.definition->startExtension();
    // Members set back from the node do not reach it, so they neither get trimmed here nor trim
    // others.
    if (std::fabs(setback) > pointTol)
      continue;
    (edge.has(Edge::kBoundary) ? boundary : internal).push_back({&edge, end, angleAway(edge, end)});
  }
  if (boundary.size() == 2) {
    // The two boundary members settle their corner between themselves, and every internal member
    // is then cut to both of them.
    corner(*boundary[0].edge, boundary[0].end, *boundary[1].edge, boundary[1].end);
    for (const Member& e : internal) {
      // F1 is the boundary member reached first turning clockwise from E.
      const auto clockwise = [&](const Member& f) {
        // Both angles lie below a full turn, so adding two turns keeps the argument of fmod
        // positive. With E at 1 and F at 2 radians, the result is about 5.28, nearly the whole way
        // round clockwise.
        return std::fmod(e.angle - f.angle + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
      };
      const bool firstIsF1 = clockwise(boundary[0]) <= clockwise(boundary[1]);
      const Member& f1 = boundary[firstIsF1 ? 0 : 1];
      const Member& f2 = boundary[firstIsF1 ? 1 : 0];
      face(*e.edge, e.end, *f1.edge, f1.end, *f2.edge, f2.end);
    }
    return;
  }
  if (internal.size() == 2)
    corner(*internal[0].edge, internal[0].end, *internal[1].edge, internal[1].end);
  else if (internal.size() > 2)
    rankedMembers(internal);
}

// Each member is cut to the nearest stronger members on either side of it. Members of equal
// strength between the same two are treated together, and where no such pair exists the equals are
// joined among themselves.
void QorGaLayoutJoints::rankedMembers(std::vector<Member>& members)
{
  std::stable_sort(members.begin(), members.end(),
                   [](const Member& a, const Member& b) { return a.angle < b.angle; });
  const double pointTol = mLayout.pointTolerance();
  // Above 0, equal or below -1: by width, then by normal offset.
  const auto compare = [&](const Member& a, const Member& b) {
    const double wa = a.edge->definition->width(), wb = b.edge->definition->width();
    if (std::fabs(wa - wb) > pointTol)
      return wa > wb ? 1 : -1;
    const double na = a.edge->definition->offsetY(), nb = b.edge->definition->offsetY();
    return std::fabs(na - nb) <= pointTol ? 0 : (na > nb ? 1 : -1);
  };
  const int n = static_cast<int>(members.size());
  for (int m = 0; m < n; ++m) {
    Member& member = members[m];
    // An earlier pass may have treated this end as part of its group; face, corner and manyMembers
    // all clear the bit.
    if (!member.edge->has(openBit(member.end)))
      continue;
    std::vector<int> group{m};
    // Walks one way (-1 clockwise, +1 counter-clockwise) to the first stronger member.
    const auto walk = [&](int step) -> int {
      for (int k = 1; k < n; ++k) {
        // The double modulo keeps the index valid when stepping below zero: from 0 with a step of
        // -1 among 4 members it gives 3.
        const int i = ((m + step * k) % n + n) % n;
        // Meeting a member already collected on the clockwise walk means the circle has closed
        // without a stronger one in between.
        if (step > 0 && std::find(group.begin(), group.end(), i) != group.end())
          return -1;
        const int order = compare(members[i], member);
        if (order > 0)
          return i;
        if (order == 0 && std::find(group.begin(), group.end(), i) == group.end())
          group.push_back(i);
      }
      return -1;
    };
    // The clockwise walk has to come first, because the other one stops at the members it
    // collected. Both add equals to the group and pass over weaker members.
    const int s1 = walk(-1);
    const int s2 = walk(1);
    // A single stronger member is found both ways with the same index and cannot serve as two
    // sides, so that case is handled like having none.
    if (s1 >= 0 && s2 >= 0 && s1 != s2) {
      for (const int i : group)
        face(*members[i].edge, members[i].end, *members[s1].edge, members[s1].end,
             *members[s2].edge, members[s2].end);
      continue;
    }
    // The group was gathered in walking order, while manyMembers needs its neighbours in
    // counter-clockwise order, which the sorted indices give.
    std::sort(group.begin(), group.end());
    if (group.size() == 2) {
      corner(*members[group[0]].edge, members[group[0]].end, *members[group[1]].edge,
             members[group[1]].end);
    } else if (group.size() > 2) {
      std::vector<Member> ordered;
      for (const int i : group)
        ordered.push_back(members[i]);
      manyMembers(ordered);
    }
  }
}

void QorGaLayoutJoints::manyMembers(const std::vector<Member>& group)
{
  const auto n = group.size();
  if (std::any_of(group.begin(), group.end(), [](const Member& m) { return !m.edge->definition; }))
    return;
  // Each member's left face meets its counter-clockwise neighbour's right face.
  std::vector<double> leftCut(n, 0.0), rightCut(n, 0.0);
  // One meeting point serves two members, as the left cut of one and the right cut of the next.
  // The last member wraps round to the first, and where faces do not meet both cuts stay at zero.
  for (size_t i = 0; i < n; ++i) {
    const Member& member = group[i];
    const Member& next = group[(i + 1) % n];
    const KyGePoint2d& node = member.edge->segment->nodes[member.end]->point;
    const double tol = mLayout.tolerance();
    if (const auto point = meet(faceOf(*member.edge, member.end == 0, tol),
                                faceOf(*next.edge, next.end != 0, tol), node, tol)) {
      leftCut[i] = cutLength(*member.edge, member.end, *point);
      rightCut[(i + 1) % n] = cutLength(*next.edge, next.end, *point);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Edge& edge = *group[i].edge;
    const int end = group[i].end;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero for the first
    // member.
    Edge* clockwise = group[(i + n - 1) % n].edge;
    Edge* counterClockwise = group[(i + 1) % n].edge;
    // The positive face lies left of the segment: left as seen from its start node.
    const double positive = end == 0 ? leftCut[i] : rightCut[i];
    const double negative = end == 0 ? rightCut[i] : leftCut[i];
    edge.flags &= ~openBit(end);
    if (n == 2) {
      auto cleanup = cleanupAgainst<QorGaCleanupMitreSingle>(clockwise, counterClockwise);
      cleanup->setFirstLength(positive);
      cleanup->setSecondLength(negative);
      edge.cleanups[end] = std::move(cleanup);
      continue;
    }
    // Both neighbours are recorded, so repairNode notices when either of them is consumed.
    auto cleanup = cleanupAgainst<QorGaCleanupMitreDouble>(clockwise, counterClockwise);
    cleanup->setFirstLength(positive);
    cleanup->setSecondLength(negative);
    cleanup->setApex({0.0, -edge.offset}); // positive on the segment's left, as the face rule
    edge.cleanups[end] = std::move(cleanup);
  }
}
