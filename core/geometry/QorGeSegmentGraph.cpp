// QorGeSegmentGraph.cpp - cutting on insert, the turn rules, the filters and
// ring tracing.
#include "QorGeSegmentGraph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyGeCircArc2d.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeLinearEnt2d.h"
#include "KyRxClass.h"
#include "QorGeExtents.h"
#include "QorGePoints.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
// A tolerance in curve parameter units, not a distance; it goes to the parameter intervals of
// pieces and to the lists of cut parameters.
constexpr double kIntervalTol = 1e-12;
// In radians. Two directions closer than this count as the same, and curvature then decides
// between them.
constexpr double kAngleTol = 1e-8;
constexpr double kTwoPi = 2 * std::numbers::pi;

using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;

// The unwidened box. Callers that must also find edges merely touching within tolerance grow the
// query box themselves.
Box boxOf(const QorGeSegment2d& segment)
{
  const QorGeExtents2d e = segment.extents();
  return {{e.minPoint().x, e.minPoint().y}, {e.maxPoint().x, e.maxPoint().y}};
}

// A tree query with this square is only a coarse filter: its corners lie farther than `reach` from
// the point, so callers confirm each hit with isEqualTo.
Box boxAround(const KyGePoint2d& point, double reach)
{
  return {{point.x - reach, point.y - reach}, {point.x + reach, point.y + reach}};
}

// The first derivative at the parameter, or a zero vector when the curve yields none. It isn't
// normalised, which is enough because only its angle is used.
KyGeVector2d derivativeAt(const KyGeCurve2d& curve, double param)
{
  std::vector<KyGeVector2d> derivs;
  curve.evalPoint(param, 1, derivs);
  return derivs.empty() ? KyGeVector2d() : derivs[0];
}

// For nonzero curvatures |a - b| < tol * |a * b| is the same as |1/a - 1/b| < tol, so this
// compares signed radii as lengths. Curvatures 0.5 and 0.25 stand for radii 2 and 4, which differ
// by 2 and are unequal. Zero, a straight end, equals only zero.
bool relativelyEqual(double a, double b)
{
  if (a == 0.0 && b == 0.0)
    return true;
  if (a == 0.0 || b == 0.0)
    return false;
  return std::abs(a - b) < KyGeContext::gTol.equalPoint() * std::abs(a * b);
}

/// The counter-clockwise angle from e to s in [0, 2pi); ends leaving the
/// same way are ordered by curvature.
double turnAngle(const QorGeSegmentGraphEdgeEnd& e, const QorGeSegmentGraphEdgeEnd& s)
{
  // Both directions point away from the node, so `s` points back along the arriving edge. Arriving
  // eastwards gives s = 180 degrees; a way out to the north (90) scores 90 and one to the south
  // (270) scores -90 + 360 = 270. A small angle is therefore a left turn.
  double angle = s.direction.angle() - e.direction.angle();
  if (angle < 0.0)
    angle += kTwoPi;
  // The same direction may show up as almost 0 or almost 2pi through rounding, so both are settled
  // here. An end bending no further left than `s` gets 0, the extreme left turn; one bending
  // further left gets 2pi, the extreme right turn.
  if (angle < kAngleTol || angle > kTwoPi - kAngleTol)
    return e.curvature <= s.curvature || relativelyEqual(e.curvature, s.curvature) ? 0.0 : kTwoPi;
  return angle;
}

// Finds the node's own record of the segment by address; null when the segment does not meet this
// node.
const QorGeSegmentGraphEdgeEnd* endOf(const QorGeSegmentGraphNode& node,
                                      const QorGeSegment2d& segment)
{
  for (const auto& end : node.ends)
    if (end.segment == &segment)
      return &end;
  return nullptr;
}

/// The winner among the node's ends by turn angle; `left` takes the
/// smallest angle and, on a tie, the greater curvature.
const QorGeSegmentGraphEdgeEnd* chooseTurn(const QorGeSegmentGraphNode& node,
                                           const QorGeSegment2d& arriving, bool left, bool anyEnd)
{
  const QorGeSegmentGraphEdgeEnd* s = endOf(node, arriving);
  if (!s)
    return nullptr;
  // The sign folds both searches into one comparison: with +1 the smaller angle and greater
  // curvature win, with -1 the larger angle and smaller curvature.
  const double sign = left ? 1.0 : -1.0;
  // The starting values lie beyond any real angle (0 to 2pi), so the first eligible end wins
  // whichever way the search runs.
  double bestAngle = sign * (kTwoPi + 2), bestCurvature = -sign * 1e30;
  const QorGeSegmentGraphEdgeEnd* best = nullptr;
  for (const auto& end : node.ends) {
    // Going straight back along the arriving edge is never a choice, and incoming ends count only
    // when the caller is able to reverse them.
    if (end.segment == &arriving || (!anyEnd && !end.outgoing))
      continue;
    const double angle = turnAngle(end, *s);
    bool wins = sign * (bestAngle - angle) > kAngleTol;
    if (!wins && std::abs(angle - bestAngle) <= kAngleTol) {
      if (!relativelyEqual(end.curvature, bestCurvature))
        wins = sign * (end.curvature - bestCurvature) > 0.0;
      else
        wins = !anyEnd && !end.segment->hasOperandMark();
    }
    if (wins) {
      best = &end;
      bestAngle = angle;
      bestCurvature = end.curvature;
    }
  }
  return best;
}
} // namespace

// Signed curvature along the segment's own direction: positive for counter-clockwise, so a
// clockwise arc of radius 2 gives -0.5. Lines, elliptical arcs and arcs with a radius within
// tolerance of zero give 0.
double qorSegmentCurvature(const QorGeSegment2d& segment)
{
  const KyGeCircArc2d* arc = segment.circularArc();
  if (!arc || std::abs(arc->radius()) <= KyGeContext::gTol.equalPoint())
    return 0.0;
  return arc->isClockWise() ? -1.0 / arc->radius() : 1.0 / arc->radius();
}

/// Edge boxes and node points, kept in step with the arrays.
class QorGeSegmentGraph::Index {
public:
  using EdgeValue = std::pair<Box, const QorGeSegment2d*>;
  using NodeValue = std::pair<BoxPoint, int>;
  bgi::rtree<EdgeValue, bgi::rstar<16>> edges;
  // The integer is the node's position in mNodes. Removing an edge leaves its nodes in place, so
  // these positions stay valid.
  bgi::rtree<NodeValue, bgi::rstar<16>> nodes;
  // The exact box each edge was inserted with. The tree removes a value only when it compares
  // equal, so a box computed anew could miss by a rounding error.
  std::unordered_map<const QorGeSegment2d*, Box> boxes;
};

QorGeSegmentGraph::QorGeSegmentGraph() : mIndex(std::make_unique<Index>()) {}

// Defined here, where Index is a complete type, as destroying the owned pointer requires.
QorGeSegmentGraph::~QorGeSegmentGraph() = default;

// If several nodes lie within tolerance of the point, the one added last is returned, so the
// answer doesn't depend on the order in which the tree reports them.
QorGeSegmentGraphNode* QorGeSegmentGraph::findNode(const KyGePoint2d& point) const
{
  const double reach = KyGeContext::gTol.equalPoint();
  int found = -1;
  for (auto it = mIndex->nodes.qbegin(bgi::intersects(boxAround(point, reach)));
       it != mIndex->nodes.qend(); ++it)
    if (it->second > found && mNodes[it->second]->point.isEqualTo(point))
      found = it->second;
  return found < 0 ? nullptr : mNodes[found].get();
}

QorGeSegmentGraphNode* QorGeSegmentGraph::findOrAddNode(const KyGePoint2d& point)
{
  if (QorGeSegmentGraphNode* node = findNode(point))
    return node;
  auto node = std::make_unique<QorGeSegmentGraphNode>();
  node->point = point;
  // The count is read before the push below, so it is the position the new node is about to take.
  mIndex->nodes.insert({BoxPoint(point.x, point.y), numNodes()});
  mNodes.push_back(std::move(node));
  return mNodes.back().get();
}

// Piece ends are snapped onto the node points, so every edge meets its
// neighbours exactly and later walks never see a gap.
void QorGeSegmentGraph::addEdge(std::unique_ptr<QorGeSegment2d> piece)
{
  // A piece without distinct ends is dropped silently. This is also where the slivers left by cuts
  // very near an end disappear.
  if (piece->startPoint().isEqualTo(piece->endPoint()))
    return;
  QorGeSegmentGraphNode* start = findOrAddNode(piece->startPoint());
  QorGeSegmentGraphNode* end = findOrAddNode(piece->endPoint());
  // Ends that are distinct from each other can still both be within tolerance of one node lying
  // between them; such a piece would become a loop on that node.
  if (start == end)
    return;
  // Snapping comes before the interval, derivatives and box are read, because moving an end can
  // change all three. The comparison is exact, so a curve that already fits is left untouched.
  if (piece->startPoint().x != start->point.x || piece->startPoint().y != start->point.y)
    piece->setStartPoint(start->point);
  if (piece->endPoint().x != end->point.x || piece->endPoint().y != end->point.y)
    piece->setEndPoint(end->point);
  piece->setParentImp(nullptr);
  KyGeInterval interval;
  piece->getInterval(interval);
  const double c = qorSegmentCurvature(*piece);
  start->ends.push_back(
      {piece.get(), true, derivativeAt(*piece->curve(), interval.lowerBound()), c});
  // Seen from the end node the edge is left backwards, so tangent and curvature both change sign.
  // A counter-clockwise arc of radius 2 has +0.5 at its start and -0.5 here, which lets chooseTurn
  // compare incoming and outgoing ends directly.
  end->ends.push_back(
      {piece.get(), false, -derivativeAt(*piece->curve(), interval.upperBound()), -c});
  const Box box = boxOf(*piece);
  mIndex->edges.insert({box, piece.get()});
  mIndex->boxes[piece.get()] = box;
  // The raw pointer serves as the key everywhere and stays valid when the unique_ptr moves into
  // the array on the next line.
  mEdgeIndex[piece.get()] = numEdges();
  mEdges.push_back({std::move(piece), start, end});
}

// Trims the segment to t0..t1 and files it. The trimming is done in place, so callers clone first
// if they need the rest of the curve.
void QorGeSegmentGraph::addPiece(std::unique_ptr<QorGeSegment2d> segment, double t0, double t1)
{
  segment->setInterval(KyGeInterval(t0, t1, kIntervalTol));
  addEdge(std::move(segment));
}

// No crossings are looked for: the caller must know that the segment meets existing edges only at
// ends, or the walks will pass over a crossing without a node.
void QorGeSegmentGraph::addSegmentUncut(std::unique_ptr<QorGeSegment2d> segment)
{
  addEdge(std::move(segment));
}

void QorGeSegmentGraph::addSegmentUncut(const QorGeSegment2d& segment)
{
  addEdge(std::unique_ptr<QorGeSegment2d>(static_cast<QorGeSegment2d*>(segment.clone())));
}

// Gives the segment back to the caller and fills the gap with the last edge. With five edges,
// removing index 1 turns edge 4 into edge 1 while 0, 2 and 3 keep theirs. Indices held across this
// call must be looked up again by segment.
std::unique_ptr<QorGeSegment2d> QorGeSegmentGraph::removeEdge(int index)
{
  Edge edge = std::move(mEdges[index]);
  const QorGeSegment2d* segment = edge.segment.get();
  // The nodes remain even when no ends are left, so node pointers held by a walk stay good.
  for (QorGeSegmentGraphNode* node : {edge.start, edge.end})
    std::erase_if(node->ends, [&](const auto& end) { return end.segment == segment; });
  mIndex->edges.remove(Index::EdgeValue(mIndex->boxes[segment], segment));
  mIndex->boxes.erase(segment);
  mEdgeIndex.erase(segment);
  // For the last edge there is nothing to move; its slot is already emptied, and going on would
  // file a null key in mEdgeIndex.
  if (index != numEdges() - 1) {
    mEdges[index] = std::move(mEdges.back());
    mEdgeIndex[mEdges[index].segment.get()] = index;
  }
  mEdges.pop_back();
  return std::move(edge.segment);
}

int QorGeSegmentGraph::edgeIndex(const QorGeSegment2d* segment) const
{
  const auto it = mEdgeIndex.find(segment);
  return it == mEdgeIndex.end() ? -1 : it->second;
}

// Returns 1 after a split and 0 when the point is already an end. An interval 0..10 cut at 4
// becomes 0..4 on a clone and 4..10 on the original. Both pieces get new indices.
int QorGeSegmentGraph::splitEdge(int index, const KyGePoint2d& point)
{
  const QorGeSegment2d& segment = *mEdges[index].segment;
  if (point.isEqualTo(segment.startPoint()) || point.isEqualTo(segment.endPoint()))
    return 0;
  KyGeInterval interval;
  segment.getInterval(interval);
  const double tp = segment.paramOf(point);
  std::unique_ptr<QorGeSegment2d> edge = removeEdge(index);
  addPiece(std::unique_ptr<QorGeSegment2d>(static_cast<QorGeSegment2d*>(edge->clone())),
           interval.lowerBound(), tp);
  addPiece(std::move(edge), tp, interval.upperBound());
  return 1;
}

int QorGeSegmentGraph::splitEdge(int index, const KyGePoint2d& p, const KyGePoint2d& q)
{
  const QorGeSegment2d& segment = *mEdges[index].segment;
  const auto atEnd = [&](const KyGePoint2d& x) {
    return x.isEqualTo(segment.startPoint()) || x.isEqualTo(segment.endPoint());
  };
  // A point on an end cuts nothing, so only the other one matters; if that is an end too, the
  // one-point version returns 0.
  if (atEnd(p))
    return splitEdge(index, q);
  if (atEnd(q))
    return splitEdge(index, p);
  KyGeInterval interval;
  segment.getInterval(interval);
  double a = segment.paramOf(p), b = segment.paramOf(q);
  // The points may come in either order along the edge. With the interval 0..10 and points at 7
  // and 3, the pieces must be 0..3, 3..7 and 7..10.
  if (a > b)
    std::swap(a, b);
  std::unique_ptr<QorGeSegment2d> edge = removeEdge(index);
  const auto copy = [&] {
    return std::unique_ptr<QorGeSegment2d>(static_cast<QorGeSegment2d*>(edge->clone()));
  };
  addPiece(copy(), interval.lowerBound(), a);
  addPiece(copy(), a, b);
  addPiece(std::move(edge), b, interval.upperBound());
  return 1;
}

// Cuts the new segment and the edges it meets at their common points, then files the pieces. The
// cut parameters are gathered first and the segment itself is trimmed last, so each intersection
// is computed on the whole segment.
void QorGeSegmentGraph::addSegment(std::unique_ptr<QorGeSegment2d> segment)
{
  if (!segment || segment->startPoint().isEqualTo(segment->endPoint()))
    return;
  KyGeInterval interval;
  segment->getInterval(interval);
  std::vector<double> params{interval.lowerBound(), interval.upperBound()};
  // Only edges whose boxes overlap are examined; the tree answers them
  // without walking the graph.
  const double reach = KyGeContext::gTol.equalPoint();
  Box box = boxOf(*segment);
  // Widened by the point tolerance, since edges that touch within it may have boxes that just miss
  // each other.
  bg::set<bg::min_corner, 0>(box, bg::get<bg::min_corner, 0>(box) - reach);
  bg::set<bg::min_corner, 1>(box, bg::get<bg::min_corner, 1>(box) - reach);
  bg::set<bg::max_corner, 0>(box, bg::get<bg::max_corner, 0>(box) + reach);
  bg::set<bg::max_corner, 1>(box, bg::get<bg::max_corner, 1>(box) + reach);
  // Collected before any cutting, because splitEdge changes the tree and would invalidate a
  // running query.
  std::vector<const QorGeSegment2d*> candidates;
  for (auto it = mIndex->edges.qbegin(bgi::intersects(box)); it != mIndex->edges.qend(); ++it)
    candidates.push_back(it->second);
  for (const QorGeSegment2d* candidate : candidates) {
    // Looked up at each turn, as earlier splits have renumbered edges. The pointer is still filed:
    // splitting one candidate removes only that candidate.
    const int index = edgeIndex(candidate);
    const QorGeSegment2d& edge = *mEdges[index].segment;
    int count = 0;
    KyGePoint2d p1, p2;
    edge.intersectWith(*segment, count, p1, p2);
    // An edge may start on the segment without a reported crossing. Taking its start point cuts
    // the new segment there, while splitEdge sees one of the edge's own ends and leaves the edge
    // whole.
    if (count == 0 && segment->isOn(edge.startPoint())) {
      count = 1;
      p1 = edge.startPoint();
    }
    if (count == 0)
      continue;
    qorInsertSortedUnique(params, segment->paramOf(p1), kIntervalTol);
    if (count == 2)
      qorInsertSortedUnique(params, segment->paramOf(p2), kIntervalTol);
    count == 2 ? splitEdge(index, p1, p2) : splitEdge(index, p1);
  }
  // Just the two bounds are present, so nothing cuts the interior.
  if (params.size() < 3) {
    addPiece(std::move(segment), params.front(), params.back());
    return;
  }
  // Clones take all intervals but the last, and the original takes that one. Parameters 0, 3, 7,
  // 10 give clones 0..3 and 3..7 and the original 7..10.
  for (std::size_t i = 0; i + 2 < params.size(); ++i)
    addPiece(std::unique_ptr<QorGeSegment2d>(static_cast<QorGeSegment2d*>(segment->clone())),
             params[i], params[i + 1]);
  addPiece(std::move(segment), params[params.size() - 2], params.back());
}

const QorGeSegment2d* QorGeSegmentGraph::nextEdgeLeft(const QorGeSegmentGraphNode& node,
                                                      const QorGeSegment2d& arriving) const
{
  // At a plain joint there is no turn to judge: the way on is the other end, or none if that edge
  // also arrives here.
  if (node.ends.size() == 2) {
    const auto& other = node.ends[0].segment == &arriving ? node.ends[1] : node.ends[0];
    return other.outgoing ? other.segment : nullptr;
  }
  const QorGeSegmentGraphEdgeEnd* best = chooseTurn(node, arriving, true, false);
  return best ? best->segment : nullptr;
}

const QorGeSegment2d* QorGeSegmentGraph::nextEdgeRight(const QorGeSegmentGraphNode& node,
                                                       const QorGeSegment2d& arriving) const
{
  const QorGeSegmentGraphEdgeEnd* best = chooseTurn(node, arriving, false, false);
  return best ? best->segment : nullptr;
}

// Incoming ends compete too. `reversed` reports that the winner runs towards this node and must be
// turned round before it is walked.
const QorGeSegment2d* QorGeSegmentGraph::nextEdgeAny(const QorGeSegmentGraphNode& node,
                                                     const QorGeSegment2d& arriving,
                                                     bool& reversed) const
{
  const QorGeSegmentGraphEdgeEnd* best = chooseTurn(node, arriving, true, true);
  reversed = best && !best->outgoing;
  return best ? best->segment : nullptr;
}

void QorGeSegmentGraph::deleteEdgesIf(bool (*test)(const QorGeSegment2d&, const void*),
                                      const void* context)
{
  // Runs backwards because removeEdge moves the last edge into the gap. That edge has been tested
  // already, so each edge is tested exactly once; keepLeftOf depends on this, since its test
  // changes the mark it reads.
  for (int i = numEdges() - 1; i >= 0; --i)
    if (test(*mEdges[i].segment, context))
      removeEdge(i);
}

// One midpoint speaks for the whole edge, which holds only if edges were cut where they cross the
// profile.
void QorGeSegmentGraph::removeMarkedOutside(const QorGeProfile& profile)
{
  deleteEdgesIf(
      [](const QorGeSegment2d& s, const void* p) {
        if (!s.hasOperandMark())
          return false;
        const int code = static_cast<const QorGeProfile*>(p)->classifyPoint(s.midPoint());
        return code == QorGeProfile::kOutside || code == QorGeProfile::kOnCwBoundary;
      },
      &profile);
}

// Only a midpoint strictly inside removes an edge; unmarked edges on the profile's boundary stay,
// whatever their direction.
void QorGeSegmentGraph::removeUnmarkedInside(const QorGeProfile& profile)
{
  deleteEdgesIf(
      [](const QorGeSegment2d& s, const void* p) {
        return !s.hasOperandMark() && static_cast<const QorGeProfile*>(p)->classifyPoint(
                                          s.midPoint()) == QorGeProfile::kInside;
      },
      &profile);
}

// Pairs are found through the tree by midpoint, so the pass stays near
// linear; the pairing rule is the plain one of every pair i < j.
void QorGeSegmentGraph::removeDuplicates()
{
  const double reach = KyGeContext::gTol.equalPoint();
  for (int i = 0; i < numEdges(); ++i) {
    QorGeSegment2d& a = *mEdges[i].segment;
    if (a.hasDuplicateMark())
      continue;
    const KyGePoint2d mid = a.midPoint();
    std::vector<int> partners;
    for (auto it = mIndex->edges.qbegin(bgi::intersects(boxAround(mid, reach)));
         it != mIndex->edges.qend(); ++it)
      partners.push_back(edgeIndex(it->second));
    // The tree reports hits in no set order, and the order decides which edges pair up, so they
    // are sorted to match a plain scan over i < j.
    std::sort(partners.begin(), partners.end());
    for (int j : partners) {
      // Equal midpoints with different starts pick out edges running opposite ways, such as A to B
      // and B to A. Two edges that both run from A to B are not a pair and stay.
      QorGeSegment2d& b = *mEdges[j].segment;
      if (j <= i || b.hasDuplicateMark() || !b.midPoint().isEqualTo(mid) ||
          b.startPoint().isEqualTo(a.startPoint()))
        continue;
      a.setDuplicateMark(true);
      b.setDuplicateMark(true);
    }
  }
  // Deleting waits until all pairs are marked, because removal would renumber the edges under the
  // loops above.
  deleteEdgesIf([](const QorGeSegment2d& s, const void*) { return s.hasDuplicateMark(); }, nullptr);
}

// Marked edges survive wherever they lie and lose their operand mark on the way. Unmarked ones
// stay only if their midpoint is strictly left of the line; those lying on it go.
void QorGeSegmentGraph::keepLeftOf(const KyGeLinearEnt2d& line)
{
  deleteEdgesIf(
      [](const QorGeSegment2d& s, const void* l) {
        if (s.hasOperandMark()) {
          const_cast<QorGeSegment2d&>(s).setOperandMark(false);
          return false;
        }
        const auto& cut = *static_cast<const KyGeLinearEnt2d*>(l);
        const KyGePoint2d mid = s.midPoint();
        return cut.isOn(mid) || !qorIsLeftOfLine2d(mid, cut);
      },
      &line);
}

// The stored direction and curvature describe leaving the node, which reversal doesn't alter, so
// only the outgoing flags and the start and end change. The box stays the same too, and the index
// needs no update.
void QorGeSegmentGraph::reverseEdge(int index)
{
  Edge& edge = mEdges[index];
  edge.segment->reverse();
  for (QorGeSegmentGraphNode* node : {edge.start, edge.end})
    for (auto& end : node->ends)
      if (end.segment == edge.segment.get())
        end.outgoing = !end.outgoing;
  std::swap(edge.start, edge.end);
}

// The first walk prefers an edge whose start node has just two ends, where no other path branches
// off. Later walks take the first unmarked edge if asked to, else edge 0, so the graph must not be
// empty.
int QorGeSegmentGraph::startEdgeIndex(bool preferUnmarked, bool firstWalk) const
{
  for (int i = 0; firstWalk && i < numEdges(); ++i)
    if (mEdges[i].start->ends.size() == 2 &&
        !(preferUnmarked && mEdges[i].segment->hasOperandMark()))
      return i;
  if (preferUnmarked)
    for (int i = 0; i < numEdges(); ++i)
      if (!mEdges[i].segment->hasOperandMark())
        return i;
  return 0;
}

// Nodes stand for points: two points are equal exactly when they share a
// node, so the visited list is a map and a walk costs O(length).
template <class Next>
void QorGeSegmentGraph::walk(int first, std::vector<std::unique_ptr<QorGeRing>>& rings,
                             const KyRxClass* ringClass, Next next)
{
  // `visited[i]` is the start node of the ring's segment i, and `at` maps the node back to i. The
  // two must shrink together when a loop is split off.
  std::unique_ptr<QorGeRing> ring = qorCreateRingOfClass(ringClass);
  std::vector<const QorGeSegmentGraphNode*> visited;
  std::unordered_map<const QorGeSegmentGraphNode*, int> at;
  bool reversed = false;
  for (int current = first;;) {
    if (reversed)
      reverseEdge(current);
    visited.push_back(mEdges[current].start);
    at.emplace(mEdges[current].start, static_cast<int>(visited.size()) - 1);
    const QorGeSegmentGraphNode* endNode = mEdges[current].end;
    // Chosen before the current edge is removed, because chooseTurn needs that edge's end at the
    // node. The index of the follower is looked up only after the removal, which may change it.
    const QorGeSegment2d* following = next(*endNode, *mEdges[current].segment, reversed);
    ring->addSegment(removeEdge(current));
    if (!following)
      break;
    const int index = edgeIndex(following);
    const QorGeSegmentGraphNode* nextStart = reversed ? mEdges[index].end : mEdges[index].start;
    const auto seen = at.find(nextStart);
    // Back at the first node: the whole path is one ring.
    if (seen != at.end() && seen->second == 0)
      break;
    // The path has met itself at position k, so segments k onwards form a closed ring and the
    // first k are still an open path. Walking A, B, C, D and back to B gives k = 1: B-C-D-B is
    // stored, and A-B is carried on as the pending ring.
    if (seen != at.end()) {
      const int k = seen->second;
      std::unique_ptr<QorGeRing> pending = qorCreateRingOfClass(ringClass);
      for (int i = 0; i < k; ++i)
        pending->addSegment(ring->detachSegment(false));
      for (std::size_t i = k; i < visited.size(); ++i)
        at.erase(visited[i]);
      visited.resize(k);
      rings.push_back(std::move(ring));
      ring = std::move(pending);
    }
    current = index;
  }
  // A path that ran into a dead end is not closed; it is dropped along with its segments, which
  // have already left the graph.
  if (ring->isClosed())
    rings.push_back(std::move(ring));
}

// Empties the graph. Each walk removes at least its first edge, so the loop ends even when no ring
// closes.
void QorGeSegmentGraph::extractRings(std::vector<std::unique_ptr<QorGeRing>>& rings,
                                     bool preferUnmarked, const KyRxClass* ringClass)
{
  bool firstWalk = true;
  while (numEdges() > 0) {
    const int first = startEdgeIndex(preferUnmarked, firstWalk);
    firstWalk = false;
    walk(first, rings, ringClass,
         [this](const QorGeSegmentGraphNode& node, const QorGeSegment2d& arriving, bool& reversed) {
           reversed = false;
           return nextEdgeLeft(node, arriving);
         });
  }
}

void QorGeSegmentGraph::extractRingsAnyDirection(std::vector<std::unique_ptr<QorGeRing>>& rings,
                                                 const KyRxClass* ringClass)
{
  while (numEdges() > 0)
    walk(0, rings, ringClass,
         [this](const QorGeSegmentGraphNode& node, const QorGeSegment2d& arriving, bool& reversed) {
           return nextEdgeAny(node, arriving, reversed);
         });
}

// Follows the rightmost turns from the node at `point` until it is reached again. Edges are taken
// out of the graph as they are walked, and a trace that fails returns null without putting them
// back.
std::unique_ptr<QorGeRing> QorGeSegmentGraph::traceRing(const KyGePoint2d& point,
                                                        const KyRxClass* ringClass)
{
  const QorGeSegmentGraphNode* startNode = findNode(point);
  if (!startNode)
    return nullptr;
  const auto out = std::find_if(startNode->ends.begin(), startNode->ends.end(),
                                [](const auto& end) { return end.outgoing; });
  if (out == startNode->ends.end())
    return nullptr;
  std::unique_ptr<QorGeRing> ring = qorCreateRingOfClass(ringClass);
  int current = edgeIndex(out->segment);
  for (int steps = numEdges() + 2; steps > 0; --steps) {
    const QorGeSegmentGraphNode* endNode = mEdges[current].end;
    const QorGeSegment2d* following = nextEdgeRight(*endNode, *mEdges[current].segment);
    ring->addSegment(removeEdge(current));
    // Tested before the missing follower, because the edge that closes the ring may well find no
    // further way out of the start node.
    if (endNode == startNode)
      return ring;
    if (!following)
      return nullptr;
    current = edgeIndex(following);
  }
  return nullptr;
}
