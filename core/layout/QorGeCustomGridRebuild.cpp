// QorGeCustomGridRebuild.cpp - the custom grid's planar subdivision: every
// segment split where others meet it, a node at every split point, the
// faces on both sides of every piece traced, faces that are no bounded
// region merged into the face that holds them (found by rays from a seeded
// generator, so every run gives the same result), and the bounded faces
// kept as cells with their loops. Crossings and nodes are found through
// hashes of boxes and locations, so the work grows with the crossings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <unordered_map>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorGeCompCurve2d.h"
#include "QorGeCustomGrid.h"
#include "QorGeExtents.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"

namespace {

// The same bound serves nearestHit as a distance: ray hits this close to the origin are taken for
// the origin itself.
constexpr double kParamEqual = 1e-8;
/// Doubled areas at or below this are no face.
constexpr double kMinFaceArea = 0.01;

bool sameParam(double a, double b)
{
  return std::fabs(a - b) <= kParamEqual;
}

// atan2 answers in (-pi, pi], so negative results are shifted by a full turn: (0, -1) gives -pi/2
// and becomes 3pi/2. Nodes sort their piece ends by this value.
double angleOf(const KyGeVector2d& v)
{
  const double a = std::atan2(v.y, v.x);
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

// Picks the derivative of the given order out of the list evalPoint fills, and answers a zero
// vector when the curve delivers fewer. randomRay relies on that zero to give up an attempt.
KyGeVector2d derivativeAt(const KyGeCurve2d& curve, double param, int order = 1)
{
  std::vector<KyGeVector2d> derivs;
  curve.evalPoint(param, order, derivs);
  return static_cast<int>(derivs.size()) >= order ? derivs[order - 1] : KyGeVector2d();
}

/// Twice the signed area swept by the piece walked forwards or backwards.
double areaTerm(const QorCustomGridPiece& piece, bool forward)
{
  // Cross product of two position vectors, twice the signed area of the triangle they form with
  // the origin. Summed around a closed loop, the parts outside the loop cancel: the square (0,0),
  // (2,0), (2,2), (0,2) gives 0 + 4 + 4 + 0 = 8, twice its area, positive because it runs
  // counter-clockwise.
  const auto term = [](const KyGePoint2d& a, const KyGePoint2d& b) {
    return a.x * b.y - b.x * a.y;
  };
  // For a straight piece the two ends are enough. They come from the nodes, so both must have
  // their location set, which nodeFor does.
  if (piece.segment->isLine()) {
    const KyGePoint2d& a = *piece.startNode()->location();
    const KyGePoint2d& b = *piece.endNode()->location();
    return forward ? term(a, b) : term(b, a);
  }
  const KyGeCurve2d& curve = *piece.segment->curve();
  std::vector<KyGePoint2d> samples;
  // Seven samples replace the curve by six chords, so the area is approximate: a half circle of
  // radius 1 about the origin gives 6 * sin(30 degrees) = 3 instead of pi. traceFace uses the sum
  // for its sign and for the small-face bound.
  for (int i = 0; i <= 6; ++i)
    samples.push_back(
        curve.evalPoint(piece.params[0] + (piece.params[1] - piece.params[0]) * i / 6));
  if (!forward)
    std::reverse(samples.begin(), samples.end());
  double sum = 0.0;
  for (size_t i = 0; i + 1 < samples.size(); ++i)
    sum += term(samples[i], samples[i + 1]);
  return sum;
}

} // namespace

/// One rebuild of a grid; owns the new nodes and cells until the grid takes them.
class QorCustomGridBuilder {
public:
  explicit QorCustomGridBuilder(QorGeCustomGrid& grid);
  void run();

private:
  void split(int index);
  /// Splits both segments where either one's end lies inside the other, when they lie
  /// over each other; answers whether they do.
  bool splitOverlap(QorGeCustomGridSegment& segment, QorGeCustomGridSegment& other,
                    const std::function<void(double)>& insertParam);
  /// Drops pieces lying over an earlier one between the same nodes.
  void dropRepeatedPieces();
  void splitPieces(QorGeCustomGridSegment& segment, const KyGePoint2d& point);
  void makePiece(QorGeCustomGridSegment& segment, double a, double b, bool splitting);
  QorCustomGridNode& nodeFor(const KyGePoint2d& point, bool share);
  bool match(QorCustomGridNode& old);
  void adopt(QorCustomGridNode& old, QorCustomGridNode& candidate);
  void classify(QorCustomGridNode& node);
  /// Segment ids and parameters of the node's ends in end order, ids once.
  static void collectSegments(const QorCustomGridNode& node, std::vector<std::uint32_t>& ids,
                              std::vector<double>& params);
  void traceCells();
  void traceFace(QorCustomGridPiece& first, int side);
  QorCustomGridCell* container(QorCustomGridCell& hole);
  bool randomRay(const QorCustomGridCell& hole, KyGePoint2d& origin, KyGeVector2d& direction);
  QorCustomGridPiece* nearestHit(const KyGePoint2d& origin, const KyGeVector2d& direction,
                                 bool& atEnd, bool& leftSide) const;
  bool buildLoops(QorCustomGridCell& cell);
  /// The id of the first node of the grid at the point, 0 for none.
  std::uint32_t nodeIdAt(const KyGePoint2d& point) const;
  std::unique_ptr<KyGeLineSeg2d> rayLine(const KyGePoint2d& origin,
                                         const KyGeVector2d& direction) const;

  /// Buckets of a square lattice: a box lands in every bucket it touches, a
  /// point in the one it lies in. Boxes spanning too many buckets are kept
  /// aside and offered to every query.
  class BucketHash {
  public:
    explicit BucketHash(double size) : mSize(size) {}

    // The index is whatever the owner counts by: a position in mSegments, in mNewNodes or in the
    // grid's node list. The hash keeps no box, so a query can only offer candidates and the caller
    // has to test them exactly.
    void insert(int index, const QorGeExtents2d& box)
    {
      long x0, y0, x1, y1;
      range(box, x0, y0, x1, y1);
      if (isWide(x0, y0, x1, y1)) {
        mWide.push_back(index);
        return;
      }
      for (long x = x0; x <= x1; ++x)
        for (long y = y0; y <= y1; ++y)
          mBuckets[key(x, y)].push_back(index);
    }
    /// Indices of boxes sharing a bucket with the box, ascending, each once.
    void query(const QorGeExtents2d& box, std::vector<int>& out) const
    {
      out = mWide;
      long x0, y0, x1, y1;
      range(box, x0, y0, x1, y1);
      // A query box this wide would touch more buckets than are worth looking up one by one, so
      // the contents of all filled buckets are offered instead.
      if (isWide(x0, y0, x1, y1)) {
        for (const auto& [k, list] : mBuckets)
          out.insert(out.end(), list.begin(), list.end());
      } else {
        for (long x = x0; x <= x1; ++x)
          for (long y = y0; y <= y1; ++y)
            if (const auto it = mBuckets.find(key(x, y)); it != mBuckets.end())
              out.insert(out.end(), it->second.begin(), it->second.end());
      }
      // A box filed in several buckets turns up several times, and the order in an unordered map
      // is unspecified. Sorting makes the result repeatable, and lets nodeFor and nodeIdAt take
      // the first match as the one with the lowest index.
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
    }

  private:
    static constexpr double kMaxSpan = 4096;
    static bool isWide(long x0, long y0, long x1, long y1)
    {
      // Counted in double because the far coordinates of cellOf would overflow an integer product.
      // A span of 64 by 64 buckets is just allowed; 64 by 65 makes 4160 and is wide.
      return (double(x1) - double(x0) + 1) * (double(y1) - double(y0) + 1) > kMaxSpan;
    }
    static std::uint64_t key(long x, long y)
    {
      // Going through 32 bits unsigned keeps the sign bits of a negative y out of the half that
      // holds x. Coordinates 2^32 apart share a key, which only adds candidates for the exact test
      // to reject.
      return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
             static_cast<std::uint32_t>(y);
    }
    /// A coordinate that is not a number takes the far end of its side (-1 or
    /// 1), so its box is wide: offered to every query, where the exact test
    /// turns it away.
    long cellOf(double v, double side) const
    {
      constexpr double kFar = 1e15; // beyond it every box is wide anyway
      const double cell =
          std::isnan(v / mSize) ? side * kFar : std::clamp(std::floor(v / mSize), -kFar, kFar);
      return static_cast<long>(cell);
    }
    void range(const QorGeExtents2d& box, long& x0, long& y0, long& x1, long& y1) const
    {
      // Boxes are padded on insertion and on query alike, so two points equal within tolerance
      // still share a bucket when a bucket border runs between them.
      const double pad = qorEqualPoint();
      x0 = cellOf(box.minPoint().x - pad, -1);
      y0 = cellOf(box.minPoint().y - pad, -1);
      x1 = cellOf(box.maxPoint().x + pad, 1);
      y1 = cellOf(box.maxPoint().y + pad, 1);
    }

    double mSize;
    std::unordered_map<std::uint64_t, std::vector<int>> mBuckets;
    std::vector<int> mWide;
  };

  // The constructor fills mSegments, mBoxes and mSegmentHash each from the one before, and members
  // are initialised in the order of declaration, so these must stay in this order. mBoxes[i]
  // belongs to mSegments[i], and i is also the index filed in mSegmentHash.
  QorGeCustomGrid& mGrid;
  std::vector<QorGeCustomGridSegment*> mSegments;
  std::vector<QorGeExtents2d> mBoxes;
  BucketHash mSegmentHash;
  BucketHash mNodeHash;     // new nodes while splitting
  BucketHash mGridNodeHash; // the grid's nodes while loops are built
  // mNodeHash refers to these nodes by position, so none may be erased while segments are still
  // being split. adopt erases from the list, and runs only after that.
  std::vector<std::unique_ptr<QorCustomGridNode>> mNewNodes;
  // Entry 0 is the unbounded region, which is created untraced; the traced regions follow.
  std::vector<std::unique_ptr<QorCustomGridCell>> mNewCells;
  QorGeExtents2d mExtents;
  std::mt19937 mRandom{0x5EED};
};

namespace {

double latticeSize(const std::vector<QorGeExtents2d>& boxes)
{
  std::vector<double> sizes;
  for (const auto& box : boxes)
    sizes.push_back(
        std::max(box.maxPoint().x - box.minPoint().x, box.maxPoint().y - box.minPoint().y));
  if (sizes.empty())
    return 1.0;
  // The median of the boxes' longer sides, so a few very long segments do not coarsen the lattice:
  // sizes 1, 2 and 50 give 2. The lower bound keeps the bucket size above zero when most segments
  // are tiny.
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  return std::max(sizes[sizes.size() / 2], 1000.0 * qorEqualPoint());
}

std::vector<QorGeExtents2d> boxesOf(const std::vector<QorGeCustomGridSegment*>& segments)
{
  std::vector<QorGeExtents2d> boxes;
  for (const auto* segment : segments)
    boxes.push_back(segment->extents());
  return boxes;
}

std::vector<QorGeCustomGridSegment*> segmentsOf(const QorGeCustomGrid& grid)
{
  std::vector<QorGeCustomGridSegment*> segments;
  // The builder later uses curve() and the boxes untested, so segments without a curve or with an
  // infinite or undefined extent have to be left out here. They end up with no pieces.
  for (int i = 0; i < grid.segmentCount(); ++i)
    if (QorGeCustomGridSegment* segment = grid.segmentAt(i); segment && segment->curve()) {
      // A damaged segment off every finite place bounds nothing.
      const QorGeExtents2d box = segment->extents();
      if (std::isfinite(box.minPoint().x) && std::isfinite(box.minPoint().y) &&
          std::isfinite(box.maxPoint().x) && std::isfinite(box.maxPoint().y))
        segments.push_back(segment);
    }
  return segments;
}

/// Whether both lie on one line or one circle.
bool liesAlong(const QorGeSegment2d& a, const QorGeSegment2d& b)
{
  const KyGeCircArc2d *arcA = a.circularArc(), *arcB = b.circularArc();
  // An arc matches only another arc with the same centre and radius; an arc and a line never lie
  // along each other.
  if (arcA || arcB)
    return arcA && arcB && arcA->center().isEqualTo(arcB->center()) &&
           std::fabs(arcA->radius() - arcB->radius()) <= qorEqualPoint();
  if (!a.isLine() || !b.isLine())
    return false;
  const KyGePoint2d start = a.startPoint();
  const KyGeVector2d along = a.endPoint() - start;
  const double length = along.length();
  if (length <= qorEqualPoint())
    return false;
  // The cross product divided by the length is the distance of p from the infinite line through a;
  // multiplying the tolerance by the length instead saves the division. A segment too short to
  // give a direction was turned away before.
  for (const KyGePoint2d& p : {b.startPoint(), b.endPoint()})
    if (std::fabs(along.crossProduct(p - start)) > qorEqualPoint() * length)
      return false;
  return true;
}

/// Whether a point on the segment's line or circle lies on it away from its ends.
bool isInside(const QorGeSegment2d& segment, const KyGePoint2d& point)
{
  const KyGePoint2d start = segment.startPoint(), end = segment.endPoint();
  if (point.isEqualTo(start) || point.isEqualTo(end))
    return false;
  if (!segment.isLine())
    return segment.isOn(point);
  const KyGeVector2d along = end - start;
  // The projection is left unnormalised and compared with the squared length: on a segment from
  // (0,0) to (4,0) the point (1,0) gives 4, within 0 to 16. Distance from the line is not looked
  // at, so liesAlong has to have held first.
  const double at = along.dotProduct(point - start);
  return at > 0.0 && at < along.dotProduct(along);
}

} // namespace

QorCustomGridBuilder::QorCustomGridBuilder(QorGeCustomGrid& grid)
    : mGrid(grid), mSegments(segmentsOf(grid)), mBoxes(boxesOf(mSegments)),
      mSegmentHash(latticeSize(mBoxes)), mNodeHash(100.0 * qorEqualPoint()),
      mGridNodeHash(100.0 * qorEqualPoint())
{
  for (size_t i = 0; i < mSegments.size(); ++i) {
    mSegmentHash.insert(static_cast<int>(i), mBoxes[i]);
    mExtents.addPoint(mBoxes[i].minPoint()).addPoint(mBoxes[i].maxPoint());
  }
}

// The steps build on each other: pieces and new nodes come from all segments first, then old nodes
// claim their successors, then the remaining new nodes get ids and join the grid, and only then
// are cells traced, because their loops name nodes by id.
void QorCustomGridBuilder::run()
{
  for (size_t i = 0; i < mSegments.size(); ++i)
    split(static_cast<int>(i));
  if (!mGrid.keepsNodes())
    dropRepeatedPieces();
  std::vector<QorCustomGridNode*> stale;
  // Has to come before ids are handed out, since match recognises a new node by its id still being
  // 0. Old nodes without a successor are only noted here and removed further down.
  if (mGrid.keepsNodes())
    for (int i = 0; i < mGrid.nodeCount(); ++i)
      if (QorCustomGridNode* old = mGrid.nodeAt(i); old && !match(*old))
        stale.push_back(old);
  // Ids are given from the last made node backwards, and the nodes join the list in that same
  // order, so ids ascend along the appended part of the list.
  for (auto it = mNewNodes.rbegin(); it != mNewNodes.rend(); ++it) {
    classify(**it);
    (*it)->setId(mGrid.mNextIds[QorGeCustomGrid::kNodes]++);
  }
  for (auto it = mNewNodes.rbegin(); it != mNewNodes.rend(); ++it)
    mGrid.list(QorGeCustomGrid::kNodes).append(std::move(*it));
  mNewNodes.clear();
  // Walking down from the end keeps the indices still to be visited valid after each removal.
  // Nodes just appended are passed over because they are not in the stale list.
  for (int i = mGrid.nodeCount() - 1; i >= 0 && !stale.empty(); --i)
    if (const auto it = std::find(stale.begin(), stale.end(), mGrid.nodeAt(i)); it != stale.end()) {
      stale.erase(it);
      mGrid.list(QorGeCustomGrid::kNodes).removeAt(i);
    }
  if (!mGrid.keepsNodes())
    traceCells();
}

// Splitting -----------------------------------------------------------------------

void QorCustomGridBuilder::split(int index)
{
  QorGeCustomGridSegment& segment = *mSegments[index];
  double lower = 0.0, upper = 0.0;
  segment.getParamRange(lower, upper);
  // Kept sorted throughout and starting with both bounds, so neighbouring entries are the pieces
  // to make: 0, 4, 10 becomes the pieces 0 to 4 and 4 to 10.
  std::vector<double> params{lower, upper};
  const auto insertParam = [&](double t) {
    // A parameter within tolerance of either neighbour is already a split and is dropped, which
    // prevents slivers. With 0 and 10 present, a value a hair above 10 finds no entry after it but
    // matches the 10 before it, while 4 goes in between.
    const auto at = std::lower_bound(params.begin(), params.end(), t);
    if ((at != params.end() && std::fabs(*at - t) <= qorEqualPoint()) ||
        (at != params.begin() && std::fabs(*(at - 1) - t) <= qorEqualPoint()))
      return;
    params.insert(at, t);
  };
  std::vector<int> candidates;
  mSegmentHash.query(mBoxes[index], candidates);
  for (const int other : candidates) {
    if (other == index)
      continue;
    // Segments on one line or circle are split by each other's ends and need no crossing test,
    // even when they do not touch. With kept nodes overlaps are not looked for, and such pairs go
    // through the ordinary intersection.
    if (!mGrid.keepsNodes() && splitOverlap(segment, *mSegments[other], insertParam))
      continue;
    int count = 0;
    KyGePoint2d points[2];
    if (!segment.intersectWith(*mSegments[other], count, points[0], points[1]))
      continue;
    for (int k = 0; k < count; ++k) {
      insertParam(segment.paramOf(points[k]));
      // A segment handled earlier already has pieces, and the one under the point is cut now. A
      // later segment has none yet, so the call does nothing and the crossing is looked for again
      // on that segment's own turn.
      splitPieces(*mSegments[other], points[k]);
    }
  }
  for (size_t i = 0; i + 1 < params.size(); ++i)
    makePiece(segment, params[i], params[i + 1], false);
}

bool QorCustomGridBuilder::splitOverlap(QorGeCustomGridSegment& segment,
                                        QorGeCustomGridSegment& other,
                                        const std::function<void(double)>& insertParam)
{
  // Example on the X axis: a segment from 0 to 10 and another from 6 to 14. The 6 splits the first
  // into 0 to 6 and 6 to 10, the 10 splits the second into 6 to 10 and 10 to 14, and
  // dropRepeatedPieces then removes one of the two pieces from 6 to 10.
  if (!liesAlong(segment, other))
    return false;
  // Either one's ends split the other, so the common stretch comes out as pieces of both
  // between the same two nodes.
  for (const KyGePoint2d& point : {other.startPoint(), other.endPoint()})
    if (isInside(segment, point))
      insertParam(segment.paramOf(point));
  for (const KyGePoint2d& point : {segment.startPoint(), segment.endPoint()})
    if (isInside(other, point))
      splitPieces(other, point);
  return true;
}

void QorCustomGridBuilder::dropRepeatedPieces()
{
  // The earlier segment's piece stands for the stretch; a second one would bound an empty face.
  std::map<std::pair<std::uintptr_t, std::uintptr_t>, std::vector<KyGePoint2d>> middles;
  for (QorGeCustomGridSegment* segment : mSegments) {
    auto& pieces = segment->pieces();
    for (auto it = pieces.begin(); it != pieces.end();) {
      QorCustomGridPiece& piece = **it;
      // The pair of nodes is ordered by address, so a piece running the other way between them
      // gets the same key. This depends on nodeFor having given both pieces the same node objects,
      // as it does without kept nodes.
      const auto a = reinterpret_cast<std::uintptr_t>(piece.startNode());
      const auto b = reinterpret_cast<std::uintptr_t>(piece.endNode());
      // Two nodes may be joined by pieces that differ, such as an arc and its chord or the two
      // halves of a circle. Their middles tell them apart, and only a piece whose middle was
      // already seen is dropped.
      const KyGePoint2d middle =
          segment->curve()->evalPoint((piece.params[0] + piece.params[1]) / 2);
      auto& seen = middles[{std::min(a, b), std::max(a, b)}];
      if (std::none_of(seen.begin(), seen.end(),
                       [&](const KyGePoint2d& p) { return p.isEqualTo(middle); })) {
        seen.push_back(middle);
        ++it;
        continue;
      }
      // The nodes hold plain pointers to the ends inside the piece, so the ends must be taken out
      // before the piece is destroyed.
      for (auto& end : piece.ends)
        end.node->removeEnd(&end);
      it = pieces.erase(it);
    }
  }
}

void QorCustomGridBuilder::splitPieces(QorGeCustomGridSegment& segment, const KyGePoint2d& point)
{
  const double t = segment.paramOf(point);
  auto& pieces = segment.pieces();
  for (auto it = pieces.begin(); it != pieces.end(); ++it) {
    QorCustomGridPiece& piece = **it;
    // The point is already an end of this piece, so there is nothing to split.
    if (sameParam(t, piece.params[0]) || sameParam(t, piece.params[1]))
      return;
    if (piece.params[0] < t && t < piece.params[1]) {
      // The bounds are copied because the erase below destroys the piece they are read from. The
      // erase and the appends in makePiece also invalidate the iterator, hence the return right
      // after. The halves go to the end of the list: cutting 0 to 4 at 2 in a list of 0-4, 4-10
      // leaves 4-10, 0-2, 2-4, so pieces are not in parameter order.
      const double a = piece.params[0], b = piece.params[1];
      for (auto& end : piece.ends)
        end.node->removeEnd(&end);
      pieces.erase(it);
      makePiece(segment, a, t, true);
      makePiece(segment, t, b, true);
      return;
    }
  }
}

void QorCustomGridBuilder::makePiece(QorGeCustomGridSegment& segment, double a, double b,
                                     bool splitting)
{
  const KyGeCurve2d& curve = *segment.curve();
  double lower = 0.0, upper = 0.0;
  segment.getParamRange(lower, upper);
  auto piece = std::make_unique<QorCustomGridPiece>();
  piece->segment = &segment;
  piece->params[0] = a;
  piece->params[1] = b;
  // With kept nodes a segment's own two ends get nodes of their own, even where another segment
  // ends at the same point; interior splits share nodes. Pieces made by splitPieces share at both
  // ends.
  const bool ownBounds = mGrid.keepsNodes() && !splitting;
  // Directions are taken a twentieth of the piece inwards, so that curves leaving a node along a
  // common tangent can still differ in angle. A piece from 4 to 10 is measured at 4.3 and 9.7.
  const double step = 0.05 * (b - a);
  for (int side = 0; side < 2; ++side) {
    const double t = side == 0 ? a : b;
    const bool atBound = sameParam(t, side == 0 ? lower : upper);
    QorCustomGridPieceEnd& end = piece->ends[side];
    end.piece = piece.get();
    end.atStart = side == 0;
    end.node = &nodeFor(curve.evalPoint(t), !(ownBounds && atBound));
    // The derivative follows the rising parameter, so it is reversed at the end to point away from
    // the node there.
    end.direction = side == 0 ? derivativeAt(curve, a + step) : -derivativeAt(curve, b - step);
    end.angle = angleOf(end.direction);
    // The angle must be set by now, because the node sorts its ends by it. The stored pointer
    // stays good when the piece moves into the segment's list, as only the owning pointer moves.
    end.node->insertEnd(&end);
  }
  segment.pieces().push_back(std::move(piece));
}

QorCustomGridNode& QorCustomGridBuilder::nodeFor(const KyGePoint2d& point, bool share)
{
  const QorGeExtents2d box(point, point);
  // Without sharing, a new node is made even where one already lies. It is hashed all the same, so
  // later calls that share can find it; among several at one point the first made wins.
  if (share) {
    std::vector<int> near;
    mNodeHash.query(box, near); // ascending: the first made comes first
    for (const int i : near)
      if (*mNewNodes[i]->location() == point)
        return *mNewNodes[i];
  }
  auto node = std::make_unique<QorCustomGridNode>();
  node->setLocation(point);
  mNodeHash.insert(static_cast<int>(mNewNodes.size()), box);
  mNewNodes.push_back(std::move(node));
  return *mNewNodes.back();
}

// Nodes ---------------------------------------------------------------------------

void QorCustomGridBuilder::collectSegments(const QorCustomGridNode& node,
                                           std::vector<std::uint32_t>& ids,
                                           std::vector<double>& params)
{
  for (const QorCustomGridPieceEnd* end : node.ends()) {
    const std::uint32_t id = end->piece->segment->id();
    // A segment passing through the node has two ends there, both at the same split parameter, so
    // the first one is enough.
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
      continue;
    ids.push_back(id);
    params.push_back(end->piece->params[end->atStart ? 0 : 1]);
  }
}

// Finds the new node that takes the place of an old one, so that the old id lives on. Only the
// pieces of the node's first segment are searched; if that segment is gone the node is stale.
bool QorCustomGridBuilder::match(QorCustomGridNode& old)
{
  QorGeCustomGridSegment* segment = mGrid.segmentById(old.segmentId());
  if (!segment)
    return false;
  double lower = 0.0, upper = 0.0;
  segment->getParamRange(lower, upper);
  const auto isNew = [](const QorCustomGridNode* node) { return node && node->id() == 0; };
  if (old.kind() != QorCustomGridNode::kOnSegments) {
    const int side = old.kind() == QorCustomGridNode::kStart ? 0 : 1;
    // A node at a segment's start or end is matched by the bound of the parameter range, not by
    // its place, so it follows the segment when that end moves.
    for (const auto& piece : segment->pieces())
      if (sameParam(piece->params[side], side == 0 ? lower : upper) &&
          isNew(piece->ends[side].node)) {
        adopt(old, *piece->ends[side].node);
        return true;
      }
    return false;
  }
  std::vector<std::uint32_t> wanted;
  std::vector<double> unused;
  old.getSegments(wanted, unused);
  std::vector<QorCustomGridNode*> tried;
  for (const auto& piece : segment->pieces())
    for (const auto& end : piece->ends) {
      QorCustomGridNode* candidate = end.node;
      if (!isNew(candidate) || std::find(tried.begin(), tried.end(), candidate) != tried.end())
        continue;
      tried.push_back(candidate);
      std::vector<std::uint32_t> ids;
      std::vector<double> params;
      collectSegments(*candidate, ids, params);
      // The candidate must lie on all the segments the old node was on, and may lie on more. Of
      // several that qualify, the first in piece order is taken, and its new id check keeps it
      // from being claimed twice.
      if (std::all_of(wanted.begin(), wanted.end(), [&](std::uint32_t id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
          })) {
        adopt(old, *candidate);
        return true;
      }
    }
  return false;
}

void QorCustomGridBuilder::adopt(QorCustomGridNode& old, QorCustomGridNode& candidate)
{
  old.ends() = std::move(candidate.ends());
  old.setLocation(candidate.location());
  // The ends still point at the candidate, which is destroyed below, so they must be turned to the
  // old node first.
  for (QorCustomGridPieceEnd* end : old.ends())
    end->node = &old;
  if (old.kind() == QorCustomGridNode::kOnSegments) {
    std::vector<std::uint32_t> ids;
    std::vector<double> params;
    collectSegments(old, ids, params);
    // The crossing may have moved along its segments or gained another one, so ids and parameters
    // are taken afresh.
    old.setSegments(ids, params);
  }
  std::erase_if(mNewNodes, [&](const auto& node) { return node.get() == &candidate; });
}

void QorCustomGridBuilder::classify(QorCustomGridNode& node)
{
  const auto& ends = node.ends();
  if (ends.size() == 1) {
    node.setKind(ends.front()->atStart ? QorCustomGridNode::kStart : QorCustomGridNode::kEnd);
    node.setSegmentId(ends.front()->piece->segment->id());
    return;
  }
  std::vector<std::uint32_t> ids;
  std::vector<double> params;
  for (const QorCustomGridPieceEnd* end : ends) {
    const QorCustomGridPiece& piece = *end->piece;
    double lower = 0.0, upper = 0.0;
    piece.segment->getParamRange(lower, upper);
    const std::uint32_t id = piece.segment->id();
    // One segment starting or ending here settles the kind, even if others pass through. The ends
    // are visited by rising angle, so the first such end decides which segment the node is tied
    // to, and no parameter is stored.
    if (end->atStart ? sameParam(piece.params[0], lower) : sameParam(piece.params[1], upper)) {
      node.setKind(end->atStart ? QorCustomGridNode::kStart : QorCustomGridNode::kEnd);
      node.setSegments({id}, {});
      return;
    }
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
      params.push_back(piece.params[end->atStart ? 0 : 1]);
    }
  }
  // Reached when no segment starts or ends here, which leaves a crossing with one parameter for
  // each segment.
  node.setKind(QorCustomGridNode::kOnSegments);
  node.setSegments(ids, params);
}

// Faces ---------------------------------------------------------------------------

void QorCustomGridBuilder::traceCells()
{
  mNewCells.push_back(std::make_unique<QorCustomGridCell>());
  for (QorGeCustomGridSegment* segment : mSegments)
    for (const auto& piece : segment->pieces()) {
      // After these two calls both sides of the piece have a cell, whether traced now or by an
      // earlier walk, so they can be used untested. A piece with the same region on both sides is
      // listed there once.
      traceFace(*piece, 0);
      traceFace(*piece, 1);
      piece->cells[0]->pieces.push_back(piece.get());
      if (piece->cells[1] != piece->cells[0])
        piece->cells[1]->pieces.push_back(piece.get());
    }
  for (size_t i = 1; i < mNewCells.size();) {
    QorCustomGridCell& hole = *mNewCells[i];
    if (!(hole.flags() & QorCustomGridCell::kNotAFace)) {
      ++i;
      continue;
    }
    // The holder may itself be a region that is no face. If it comes later in the list, its own
    // turn passes these pieces on with its own.
    QorCustomGridCell* holder = container(hole);
    for (QorCustomGridPiece* piece : hole.pieces) {
      for (auto& cell : piece->cells)
        if (cell == &hole)
          cell = holder;
      holder->pieces.push_back(piece);
    }
    // The next region moves into place i, so i is not advanced.
    mNewCells.erase(mNewCells.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (int i = 0; i < mGrid.nodeCount(); ++i)
    if (const QorCustomGridNode* node = mGrid.nodeAt(i); node && node->location())
      mGridNodeHash.insert(i, QorGeExtents2d(*node->location(), *node->location()));
  for (size_t i = 1; i < mNewCells.size(); ++i) {
    QorCustomGridCell& cell = *mNewCells[i];
    // A cell that gets loops takes an id and moves to the grid; the pieces' pointers to it stay
    // good since the object itself does not move. Otherwise it is destroyed, and the pieces' sides
    // are set to null first, so a side can be null after a rebuild.
    if (buildLoops(cell)) {
      cell.setId(mGrid.mNextIds[QorGeCustomGrid::kCells]++);
      mGrid.list(QorGeCustomGrid::kCells).append(std::move(mNewCells[i]));
      continue;
    }
    for (QorCustomGridPiece* piece : cell.pieces)
      for (auto& side : piece->cells)
        if (side == &cell)
          side = nullptr;
    mNewCells[i].reset();
  }
  mGrid.mOutside = std::move(mNewCells.front());
  mNewCells.clear();
}

/// Walks the face on the piece's left (side 0) or right (side 1), turning
/// clockwise (left) or counter-clockwise (right) at each node.
void QorCustomGridBuilder::traceFace(QorCustomGridPiece& first, int side)
{
  if (first.cells[side])
    return;
  mNewCells.push_back(std::make_unique<QorCustomGridCell>());
  QorCustomGridCell* cell = mNewCells.back().get();
  const int turn = side == 0 ? -1 : 1;
  double sum = 0.0;
  QorCustomGridPiece* piece = &first;
  QorCustomGridNode* node = first.endNode();
  for (;;) {
    const bool forward = node == piece->endNode();
    // Left and right are stored for the piece walked from start to end, so they swap when it is
    // walked backwards: the left face then goes into cells[1].
    piece->cells[forward ? side : 1 - side] = cell;
    sum += areaTerm(*piece, forward);
    QorCustomGridPieceEnd* arrival = &piece->ends[forward ? 1 : 0];
    QorCustomGridPieceEnd* next = node->neighbour(arrival, turn);
    if (!next)
      break;
    piece = next->piece;
    const bool leaving = next->atStart;
    node = leaving ? piece->endNode() : piece->startNode();
    // The walk ends at the first side that already has a region, normally that of the piece it
    // began with.
    if (piece->cells[leaving ? side : 1 - side])
      break;
  }
  // Bounded faces run counter-clockwise on the left and clockwise on the
  // right; anything else, tiny ones included, is no face on either side.
  const double signedSum = side == 0 ? sum : -sum;
  // A unit square drawn counter-clockwise sums to 2. Traced on the left that stays 2 and is a
  // face; traced on the right it becomes -2, the outside of the square, and is marked. The bound
  // applies to doubled areas, so a 0.07 by 0.07 square with 0.0098 is marked too.
  const bool marked = std::fabs(sum) <= qorEqualPoint() || signedSum <= kMinFaceArea;
  cell->setFlags(marked ? QorCustomGridCell::kNotAFace : 0);
}

QorCustomGridCell* QorCustomGridBuilder::container(QorCustomGridCell& hole)
{
  // A ray that meets a piece at its end could belong to any region around that node, so another
  // ray is drawn. Otherwise the holder is the region on the side of the hit piece facing the
  // origin. With no usable ray or no hit, the unbounded region holds the hole.
  for (;;) {
    KyGePoint2d origin;
    KyGeVector2d direction;
    if (!randomRay(hole, origin, direction))
      return mNewCells.front().get();
    bool atEnd = false, leftSide = false;
    QorCustomGridPiece* hit = nearestHit(origin, direction, atEnd, leftSide);
    if (!hit)
      return mNewCells.front().get();
    if (!atEnd)
      return hit->cells[leftSide ? 0 : 1];
  }
}

std::unique_ptr<KyGeLineSeg2d> QorCustomGridBuilder::rayLine(const KyGePoint2d& origin,
                                                             const KyGeVector2d& direction) const
{
  // Long enough to leave the extents from any origin within them: with a diagonal of 10 and an
  // origin 5 away from zero the line is 46 long. The added 1 keeps it from shrinking to nothing.
  const double reach = 4.0 * (mExtents.maxPoint() - mExtents.minPoint()).length() +
                       (origin - KyGePoint2d::kOrigin).length() + 1.0;
  return std::make_unique<KyGeLineSeg2d>(origin, origin + direction * reach);
}

bool QorCustomGridBuilder::randomRay(const QorCustomGridCell& hole, KyGePoint2d& origin,
                                     KyGeVector2d& direction)
{
  const auto n = hole.pieces.size();
  if (n == 0)
    return false;
  for (int attempt = 0; attempt < 999; ++attempt) {
    const QorCustomGridPiece& piece = *hole.pieces[mRandom() % n];
    const auto curve = piece.curve();
    KyGeInterval interval;
    curve->getInterval(interval);
    const double middle = (interval.lowerBound() + interval.upperBound()) / 2;
    origin = curve->evalPoint(middle);
    const auto* arc = dynamic_cast<const KyGeCircArc2d*>(curve.get());
    // Meant to point left of the piece. The second derivative of an arc points to its centre,
    // which is on the left only when the arc runs counter-clockwise, so it is reversed for a
    // clockwise one.
    direction = arc ? derivativeAt(*curve, middle, 2) * (arc->isClockWise() ? -1.0 : 1.0)
                    : derivativeAt(*curve, middle).perpVector();
    // If the hole lies on the right, the direction is turned round so that the ray starts out into
    // the hole's region.
    if (piece.cells[0] != &hole)
      direction = -direction;
    if (direction.length() <= qorEqualPoint())
      continue;
    // The remainder 0 to 177 gives turns from -89 to 88 degrees. Staying under a right angle keeps
    // the ray on the chosen side of the piece as it leaves.
    const double degrees = static_cast<double>(mRandom() % 178) - 89.0;
    direction = direction.normal().rotateBy(degrees * std::numbers::pi / 180.0);
    const auto ray = rayLine(origin, direction);
    // The ray must not meet the hole's own pieces again, or the nearest hit could be the hole
    // itself. A single hit at the origin is expected, as the ray starts on one of them.
    const bool blocked = std::any_of(hole.pieces.begin(), hole.pieces.end(), [&](const auto* p) {
      int count = 0;
      KyGePoint2d a, b;
      const auto other = p->curve();
      return qorIntersectCurves2d(*ray, *other, count, a, b) &&
             (count == 2 || (count == 1 && a != origin));
    });
    if (!blocked)
      return true;
  }
  return false;
}

QorCustomGridPiece* QorCustomGridBuilder::nearestHit(const KyGePoint2d& origin,
                                                     const KyGeVector2d& direction, bool& atEnd,
                                                     bool& leftSide) const
{
  const auto ray = rayLine(origin, direction);
  const QorGeExtents2d reach =
      QorGeExtents2d().addPoint(ray->startPoint()).addPoint(ray->endPoint());
  QorCustomGridPiece* best = nullptr;
  double bestT = 0.0;
  KyGePoint2d bestPoint;
  for (size_t i = 0; i < mSegments.size(); ++i) {
    if (!mBoxes[i].overlaps(reach))
      continue;
    for (const auto& piece : mSegments[i]->pieces()) {
      const auto curve = piece->curve();
      int count = 0;
      KyGePoint2d hits[2];
      if (!qorIntersectCurves2d(*ray, *curve, count, hits[0], hits[1]))
        continue;
      for (int k = 0; k < count; ++k) {
        // The direction has unit length, so t is the distance along the ray. Hits at the origin
        // are left out because it lies on one of the hole's pieces; of equal distances the first
        // found stays.
        const double t = (hits[k] - origin).dotProduct(direction);
        if (std::fabs(t) <= kParamEqual || (best && t >= bestT))
          continue;
        best = piece.get();
        bestT = t;
        bestPoint = hits[k];
      }
    }
  }
  if (!best)
    return nullptr;
  const auto curve = best->curve();
  KyGePoint2d start, end;
  atEnd = (curve->hasStartPoint(start) && start == bestPoint) ||
          (curve->hasEndPoint(end) && end == bestPoint);
  const KyGeVector2d tangent = derivativeAt(*curve, curve->paramOf(bestPoint)).normal();
  // A cross product that is not positive means the ray passes from left to right, so the origin is
  // on the left: tangent (1, 0) and direction (0, -1) give -1, a ray coming from above.
  leftSide = tangent.x * direction.y - tangent.y * direction.x <= 0.0;
  return best;
}

bool QorCustomGridBuilder::buildLoops(QorCustomGridCell& cell)
{
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  // A piece with the cell on both sides juts into it or links parts of its boundary, and encloses
  // nothing, so it stays out of the loops.
  for (const QorCustomGridPiece* piece : cell.pieces)
    if (piece->cells[0] != piece->cells[1])
      curves.push_back(piece->curve());
  const auto profile = qorCreateProfileFromCurves(curves, true, false);
  if (!profile || profile->numRings() == 0)
    return false;
  double largest = -1e300;
  for (int i = 0; i < profile->numRings(); ++i) {
    // All rings are given the same orientation first so that their areas compare; the largest is
    // then the outer loop.
    profile->ringAt(i)->setOrientation(0);
    largest = std::max(largest, profile->ringAt(i)->area());
  }
  // The outer loop first, then the holes, each in the profile's order.
  auto& loops = cell.loops();
  for (const bool outerPass : {true, false})
    for (int i = 0; i < profile->numRings(); ++i) {
      QorGeRing& ring = *profile->ringAt(i);
      const bool outer = std::fabs(ring.area() - largest) <= qorEqualPoint();
      if (outer != outerPass)
        continue;
      // The orientation has to be set before the start points are read, since it decides the order
      // of the nodes. A four-sided cell with a triangular hole is stored as 4, four ids, -3, three
      // ids.
      ring.setOrientation(outer ? 0 : 1);
      loops.push_back(outer ? ring.numSegments() : -ring.numSegments());
      for (int k = 0; k < ring.numSegments(); ++k)
        loops.push_back(static_cast<std::int32_t>(nodeIdAt(ring.segmentAt(k)->startPoint())));
    }
  return true;
}

std::uint32_t QorCustomGridBuilder::nodeIdAt(const KyGePoint2d& point) const
{
  std::vector<int> near;
  mGridNodeHash.query(QorGeExtents2d(point, point), near);
  for (const int i : near)
    if (const QorCustomGridNode* node = mGrid.nodeAt(i); *node->location() == point)
      return node->id();
  return 0;
}

// The grid's entry points -----------------------------------------------------------

void QorGeCustomGrid::rebuild()
{
  if (!needsRebuild())
    return;
  // Without kept nodes, nodes and cells are scratch data of one layout, made
  // while the grid's owner may be open for read only (a style's grid laid out
  // for an assembly): they no longer ask for its write access, which refused
  // would drop nodes that the pieces still point at.
  if (!keepsNodes())
    for (const List scratch : {kNodes, kCells})
      list(scratch).setParentImp(nullptr);
  // The builder expects segments without pieces, so those of an earlier rebuild are released
  // first. Kept nodes stay in the list with their ids and segments, which match needs.
  releaseDerivedData();
  QorCustomGridBuilder(*this).run();
}

void QorGeCustomGrid::releaseDerivedData()
{
  for (int i = 0; i < nodeCount(); ++i)
    if (QorCustomGridNode* node = nodeAt(i)) {
      // The nodes let go of their ends before the segments destroy the pieces that contain them,
      // so no node is left pointing at freed memory.
      node->ends().clear();
      node->setLocation(std::nullopt);
      node->layoutLink = nullptr;
    }
  for (int i = 0; i < segmentCount(); ++i)
    if (QorGeCustomGridSegment* segment = segmentAt(i))
      segment->pieces().clear();
  for (int i = 0; i < cellCount(); ++i)
    if (QorCustomGridCell* cell = cellAt(i)) {
      cell->setFlags(0);
      cell->pieces.clear();
      cell->layoutLink = nullptr;
    }
  // Kept nodes and the cells stay in their lists with their ids, stripped only of what the rebuild
  // derived; otherwise both lists are emptied.
  if (!keepsNodes()) {
    list(kCells).removeAll();
    list(kNodes).removeAll();
  }
  mOutside.reset();
}
