// QorGeProfileBoolean.cpp - union, intersection, difference and the left
// part of a profile, with the rules around the exact core: the caller's
// tolerance for the duration, merged vertices, a local origin, attributes
// carried over from the source segments; and the clean-ups built on the
// segment graph.
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyGeCircArc2d.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLinearEnt2d.h"
#include "KyRxClass.h"
#include "QorGeBooleanCore.h"
#include "QorGeExtents.h"
#include "QorGePoints.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegmentGraph.h"
#include "QorGeTolerance.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;

Box boxAround(const KyGePoint2d& p, double reach)
{
  return {{p.x - reach, p.y - reach}, {p.x + reach, p.y + reach}};
}

/// Vertices within the equal-point tolerance become one, so rings of both
/// operands meet exactly where they meet within tolerance. Points are
/// hashed by cells of the tolerance's size: a merge looks at nine cells.
class VertexMerger {
public:
  VertexMerger() : mCell(std::max(KyGeContext::gTol.equalPoint(), 1e-9)) {}
  void reserve(std::size_t points) { mCells.reserve(points); }

  KyGePoint2d merge(const KyGePoint2d& p)
  {
    const double reach = KyGeContext::gTol.equalPoint();
    const Key key = keyOf(p);
    const KyGePoint2d* best = nullptr;
    double bestDistance = 0.0;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto cell = mCells.find({key.first + dx, key.second + dy});
        if (cell == mCells.end())
          continue;
        for (const KyGePoint2d& q : cell->second) {
          const double d = q.distanceTo(p);
          if (d <= reach && (!best || d < bestDistance)) {
            best = &q;
            bestDistance = d;
          }
        }
      }
    if (best)
      return *best;
    mCells[key].push_back(p);
    return p;
  }

private:
  using Key = std::pair<std::int64_t, std::int64_t>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const
    {
      // Unsigned, so that far-out cells wrap instead of overflowing.
      const auto first = static_cast<std::uint64_t>(k.first);
      return std::hash<std::uint64_t>()(first * 1000003u ^ static_cast<std::uint64_t>(k.second));
    }
  };
  // Cells are never smaller than the tolerance, so nine of them hold every
  // point within reach; far-out coordinates share the outermost cells.
  std::int64_t cellOf(double v) const
  {
    return static_cast<std::int64_t>(std::clamp(std::floor(v / mCell), -4e18, 4e18));
  }
  Key keyOf(const KyGePoint2d& p) const { return {cellOf(p.x), cellOf(p.y)}; }

  double mCell;
  std::unordered_map<Key, std::vector<KyGePoint2d>, KeyHash> mCells;
};

/// The source segments of both operands, A's first, looked up by where a
/// result piece lies.
class SourceIndex {
public:
  void add(const QorGeSegment2d& segment)
  {
    const QorGeExtents2d e = segment.extents();
    mBoxes.push_back({Box({e.minPoint().x, e.minPoint().y}, {e.maxPoint().x, e.maxPoint().y}),
                      static_cast<int>(mSources.size())});
    mSources.push_back(&segment);
  }
  /// Packs the tree in one go, which is far cheaper than growing it.
  void build() { mTree = Tree(mBoxes.begin(), mBoxes.end()); }
  int count() const { return static_cast<int>(mSources.size()); }
  const QorGeSegment2d* at(int index) const { return index < 0 ? nullptr : mSources[index]; }

  /// The first source (A before B) the point lies on, else the nearest; -1 when none is near.
  int find(const KyGePoint2d& point, double reach) const
  {
    std::vector<int> hits;
    for (auto it = mTree.qbegin(bgi::intersects(boxAround(point, reach))); it != mTree.qend(); ++it)
      hits.push_back(it->second);
    std::sort(hits.begin(), hits.end());
    int nearest = -1;
    double nearestDistance = 0.0;
    const double onTolerance = 2 * KyGeContext::gTol.equalPoint();
    for (int hit : hits) {
      const double d = mSources[hit]->distanceTo(point);
      if (d <= onTolerance)
        return hit;
      if (nearest < 0 || d < nearestDistance) {
        nearest = hit;
        nearestDistance = d;
      }
    }
    return nearest;
  }

private:
  using Tree = bgi::rtree<std::pair<Box, int>, bgi::rstar<16>>;
  std::vector<std::pair<Box, int>> mBoxes;
  Tree mTree;
  std::vector<const QorGeSegment2d*> mSources;
};

struct Operand {
  std::vector<QorGeBooleanRing> rings;
};

void addPiece(QorGeBooleanRing& ring, const KyGePoint2d& s, const KyGePoint2d* mid,
              const KyGePoint2d& e)
{
  if (s.x == e.x && s.y == e.y)
    return;
  QorGeBooleanPiece piece{s, mid ? *mid : s, e, mid != nullptr};
  ring.push_back(piece);
}

// Lines and circular arcs go in as they are; an arc closed on itself goes
// in halves, and any other curve as chords.
void appendSegment(const QorGeSegment2d& segment, const KyGeVector2d& shift, VertexMerger& merger,
                   QorGeBooleanRing& ring)
{
  const auto local = [&](const KyGePoint2d& p) { return merger.merge(p - shift); };
  if (segment.isLine() && !segment.circularArc()) {
    addPiece(ring, local(segment.startPoint()), nullptr, local(segment.endPoint()));
    return;
  }
  KyGeInterval interval;
  segment.getInterval(interval);
  const KyGeCurve2d& curve = *segment.curve();
  if (segment.circularArc()) {
    const double t0 = interval.lowerBound(), t1 = interval.upperBound();
    if (!segment.startPoint().isEqualTo(segment.endPoint())) {
      const KyGePoint2d mid = segment.midPoint() - shift;
      addPiece(ring, local(segment.startPoint()), &mid, local(segment.endPoint()));
      return;
    }
    const KyGePoint2d half = local(curve.evalPoint((t0 + t1) / 2));
    const KyGePoint2d m1 = curve.evalPoint(t0 + (t1 - t0) / 4) - shift;
    const KyGePoint2d m2 = curve.evalPoint(t0 + 3 * (t1 - t0) / 4) - shift;
    const KyGePoint2d s = local(segment.startPoint());
    addPiece(ring, s, &m1, half);
    addPiece(ring, half, &m2, s);
    return;
  }
  std::vector<KyGePoint2d> points;
  curve.getSamplePoints(KyGeContext::gTol.equalPoint() * 100, points);
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    addPiece(ring, local(points[i]), nullptr, local(points[i + 1]));
}

QorGeBooleanRing booleanRingOf(const QorGeCompCurve2d& curve, const KyGeVector2d& shift,
                               VertexMerger& merger)
{
  QorGeBooleanRing ring;
  for (int i = 0; i < curve.numSegments(); ++i)
    appendSegment(*curve.segmentAt(i), shift, merger, ring);
  return ring;
}

// A ring that crosses itself is split into its simple loops first, as the
// exact core takes simple rings only.
void addOperandRing(const QorGeRing& ring, const KyGeVector2d& shift, VertexMerger& merger,
                    Operand& operand)
{
  QorGeBooleanRing pieces = booleanRingOf(ring, shift, merger);
  if (pieces.size() < 2)
    return;
  if (!qorGeBooleanRingCrossesItself(pieces)) {
    operand.rings.push_back(std::move(pieces));
    return;
  }
  QorGeSegmentGraph graph;
  for (int i = 0; i < ring.numSegments(); ++i)
    graph.addSegment(
        std::unique_ptr<QorGeSegment2d>(static_cast<QorGeSegment2d*>(ring.segmentAt(i)->clone())));
  std::vector<std::unique_ptr<QorGeRing>> loops;
  graph.extractRingsAnyDirection(loops);
  for (const auto& loop : loops) {
    QorGeBooleanRing simple = booleanRingOf(*loop, shift, merger);
    if (simple.size() >= 2 && !qorGeBooleanRingCrossesItself(simple))
      operand.rings.push_back(std::move(simple));
  }
}

Operand operandOf(const QorGeProfile& profile, const KyGeVector2d& shift, VertexMerger& merger,
                  SourceIndex& sources)
{
  Operand operand;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing& ring = *profile.ringAt(r);
    for (int i = 0; i < ring.numSegments(); ++i)
      sources.add(*ring.segmentAt(i));
    addOperandRing(ring, shift, merger, operand);
  }
  return operand;
}

/// The arc's start angle and its (positive) sweep in its own sense.
std::pair<double, double> arcAngles(const QorGeBooleanResultPiece& piece)
{
  const double a0 = (piece.start - piece.center).angle();
  const double a1 = (piece.end - piece.center).angle();
  double sweep = piece.clockwise ? a0 - a1 : a1 - a0;
  while (sweep <= 0.0)
    sweep += 2 * std::numbers::pi;
  return {a0, sweep};
}

KyGePoint2d arcMidPoint(const QorGeBooleanResultPiece& piece)
{
  const auto [a0, sweep] = arcAngles(piece);
  const double mid = piece.clockwise ? a0 - sweep / 2 : a0 + sweep / 2;
  return piece.center + KyGeVector2d(std::cos(mid), std::sin(mid)) * piece.radius;
}

KyGePoint2d pieceMidPoint(const QorGeBooleanResultPiece& piece)
{
  return piece.arc ? arcMidPoint(piece) : piece.start + (piece.end - piece.start) / 2;
}

bool sameCircle(const QorGeBooleanResultPiece& a, const QorGeBooleanResultPiece& b)
{
  return a.center.isEqualTo(b.center) &&
         std::abs(a.radius - b.radius) <= KyGeContext::gTol.equalPoint() &&
         a.clockwise == b.clockwise;
}

struct SourcedPiece {
  QorGeBooleanResultPiece piece;
  int source = -1;
};

/// Whether b continues a on the same source and the same line or circle,
/// without closing the ring.
bool continues(const SourcedPiece& a, const SourcedPiece& b)
{
  if (a.source != b.source || a.piece.arc != b.piece.arc)
    return false;
  if (b.piece.end.isEqualTo(a.piece.start))
    return false;
  return !a.piece.arc || sameCircle(a.piece, b.piece);
}

// Exact processing splits arcs where they turn vertical and lines where
// any vertex lay; pieces of one source segment join up again.
std::vector<SourcedPiece> mergePieces(std::vector<SourcedPiece> pieces)
{
  std::vector<SourcedPiece> merged;
  for (SourcedPiece& piece : pieces) {
    if (!merged.empty() && continues(merged.back(), piece))
      merged.back().piece.end = piece.piece.end;
    else
      merged.push_back(piece);
  }
  if (merged.size() > 2 && continues(merged.back(), merged.front())) {
    merged.front().piece.start = merged.back().piece.start;
    merged.pop_back();
  }
  return merged;
}

// By centre and angles, not through three points: a short arc of a large
// circle is nearly straight, and three points would not define it.
std::unique_ptr<KyGeCurve2d> curveOf(const QorGeBooleanResultPiece& piece)
{
  if (!piece.arc)
    return std::make_unique<KyGeLineSeg2d>(piece.start, piece.end);
  const auto [a0, sweep] = arcAngles(piece);
  if (!piece.clockwise)
    return std::make_unique<KyGeCircArc2d>(piece.center, piece.radius, a0, a0 + sweep);
  auto arc = std::make_unique<KyGeCircArc2d>(piece.center, piece.radius, a0 - sweep, a0);
  arc->reverseParam();
  return arc;
}

std::unique_ptr<QorGeSegment2d> segmentOf(const QorGeBooleanResultPiece& piece,
                                          const QorGeSegment2d* source,
                                          const KyRxClass* segmentClass)
{
  std::unique_ptr<QorGeSegment2d> segment;
  if (source)
    segment.reset(static_cast<QorGeSegment2d*>(source->clone()));
  else if (std::unique_ptr<KyRxObject> made(segmentClass ? segmentClass->create() : nullptr);
           QorGeSegment2d::cast(made.get()))
    segment.reset(static_cast<QorGeSegment2d*>(made.release()));
  else
    segment = std::make_unique<QorGeSegment2d>();
  segment->setParentImp(nullptr);
  segment->setCurve(curveOf(piece));
  segment->setOperandMark(false);
  segment->setDuplicateMark(false);
  return segment;
}

/// The result rings back in drawing coordinates, each piece carrying its
/// source segment's attributes; rings of no area are dropped.
std::vector<std::unique_ptr<QorGeRing>>
buildRings(std::vector<QorGeBooleanResultRing> results, const KyGeVector2d& shift,
           const SourceIndex& sources, const KyRxClass* ringClass, const KyRxClass* segmentClass)
{
  std::vector<std::unique_ptr<QorGeRing>> rings;
  const double reach = 4 * KyGeContext::gTol.equalPoint() + 1e-9 * shift.length();
  for (QorGeBooleanResultRing& result : results) {
    std::vector<SourcedPiece> pieces;
    for (QorGeBooleanResultPiece& piece : result) {
      piece.start += shift;
      piece.end += shift;
      piece.center += shift;
      if (!piece.start.isEqualTo(piece.end))
        pieces.push_back({piece, sources.find(pieceMidPoint(piece), reach)});
    }
    // Pieces within tolerance of a point (where an arc turned vertical next
    // to a vertex) went; their neighbours meet where they met.
    for (std::size_t i = 0; i < pieces.size(); ++i)
      pieces[i].piece.start = pieces[(i + pieces.size() - 1) % pieces.size()].piece.end;
    std::unique_ptr<QorGeRing> ring = qorCreateRingOfClass(ringClass);
    for (const SourcedPiece& piece : mergePieces(std::move(pieces)))
      ring->addSegment(segmentOf(piece.piece, sources.at(piece.source), segmentClass));
    if (ring->numSegments() > 0 && std::abs(ring->area()) > KyGeContext::gTol.equalPoint())
      rings.push_back(std::move(ring));
  }
  return rings;
}

QorGeExtents2d extentsOf(const QorGeProfile& profile)
{
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  return QorGeExtents2d({upperLeft.x, lowerRight.y}, {lowerRight.x, upperLeft.y});
}

const KyRxClass* ringClassOf(const QorGeProfile& profile)
{
  return profile.numRings() > 0 ? profile.ringAt(0)->isA() : QorGeRing::desc();
}

std::unique_ptr<QorGeProfile> profileOf(std::vector<std::unique_ptr<QorGeRing>> rings,
                                        std::optional<double> shortest)
{
  auto profile = std::make_unique<QorGeProfile>();
  for (auto& ring : rings) {
    if (shortest)
      qorRemoveShortSegments(*ring, *shortest);
    if (ring->numSegments() > 0)
      profile->addRing(std::move(ring));
  }
  if (profile->numRings() == 0)
    return nullptr;
  return profile;
}

std::unique_ptr<QorGeProfile> copyOf(const QorGeProfile& profile)
{
  auto copy = std::make_unique<QorGeProfile>();
  copy->copyFrom(&profile);
  return copy;
}
} // namespace

std::unique_ptr<QorGeRing> qorCreateRingOfClass(const KyRxClass* ringClass)
{
  if (ringClass) {
    std::unique_ptr<KyRxObject> made(ringClass->create());
    if (auto* ring = QorGeRing::cast(made.get())) {
      made.release();
      return std::unique_ptr<QorGeRing>(ring);
    }
  }
  return std::make_unique<QorGeRing>();
}

std::unique_ptr<QorGeProfile> QorGeProfile::combine(const QorGeProfile& other, const KyGeTol& tol,
                                                    int operation) const
{
  const auto op = static_cast<QorGeBooleanOp>(operation);
  const QorGeExtents2d mine = extentsOf(*this), theirs = extentsOf(other);
  if (!mine.overlaps(theirs)) {
    if (op == QorGeBooleanOp::kIntersection)
      return nullptr;
    std::unique_ptr<QorGeProfile> result = copyOf(*this);
    for (int i = 0; op == QorGeBooleanOp::kUnion && i < other.numRings(); ++i) {
      auto ring = std::make_unique<QorGeRing>();
      ring->copyFrom(other.ringAt(i));
      result->addRing(std::move(ring));
    }
    return result;
  }
  std::vector<std::unique_ptr<QorGeRing>> rings;
  {
    QorGeTolGuard installed(tol);
    // Exact numbers far from the origin cost digits: work near it.
    const KyGeVector2d shift(std::min(mine.minPoint().x, theirs.minPoint().x),
                             std::min(mine.minPoint().y, theirs.minPoint().y));
    VertexMerger merger;
    SourceIndex sources;
    const Operand a = operandOf(*this, shift, merger, sources);
    const Operand b = operandOf(other, shift, merger, sources);
    sources.build();
    const KyRxClass* segmentClass =
        numRings() > 0 && ringAt(0)->numSegments() > 0 ? ringAt(0)->segmentAt(0)->isA() : nullptr;
    rings = buildRings(qorGeBooleanCore(a.rings, b.rings, op), shift, sources, ringClassOf(*this),
                       segmentClass);
  }
  return profileOf(std::move(rings), KyGeContext::gTol.equalPoint());
}

std::unique_ptr<QorGeProfile> QorGeProfile::unionWith(const QorGeProfile& other,
                                                      const KyGeTol& tol) const
{
  return combine(other, tol, static_cast<int>(QorGeBooleanOp::kUnion));
}

std::unique_ptr<QorGeProfile> QorGeProfile::intersectWith(const QorGeProfile& other,
                                                          const KyGeTol& tol) const
{
  return combine(other, tol, static_cast<int>(QorGeBooleanOp::kIntersection));
}

std::unique_ptr<QorGeProfile> QorGeProfile::subtract(const QorGeProfile& other,
                                                     const KyGeTol& tol) const
{
  return combine(other, tol, static_cast<int>(QorGeBooleanOp::kDifference));
}

// The left half-plane becomes a box that reaches well past the profile on
// every side, with the cutting line as its right edge.
std::unique_ptr<QorGeProfile> QorGeProfile::sliceByLine(const KyGeLinearEnt2d& line) const
{
  KyGePoint2d first, second;
  getExtents(first, second);
  if (first.isEqualTo(second) || numRings() == 0)
    return nullptr;
  const KyGePoint2d upper(second.x, first.y), lower(first.x, second.y);
  const KyGeLineSeg2d edges[] = {{first, upper}, {lower, second}, {first, lower}, {upper, second}};
  std::optional<KyGePoint2d> hit;
  for (const KyGeLineSeg2d& edge : edges) {
    KyGePoint2d p;
    if (line.intersectWith(edge, p)) {
      hit = p;
      break;
    }
  }
  if (!hit)
    return qorIsLeftOfLine2d(first, line) ? copyOf(*this) : nullptr;
  const KyGeVector2d d = line.direction().normal();
  const double reach = 2 * first.distanceTo(second);
  const KyGePoint2d from = *hit - d * reach, to = *hit + d * reach;
  const KyGeVector2d left = d.perpVector() * (2 * reach);
  QorGeSegment2d cut(std::make_unique<KyGeLineSeg2d>(from, to));
  const QorGeExtents2d mine = extentsOf(*this);
  const KyGeVector2d shift(mine.minPoint().x, mine.minPoint().y);
  VertexMerger merger;
  SourceIndex sources;
  const Operand a = operandOf(*this, shift, merger, sources);
  sources.add(cut);
  sources.build();
  const std::vector<KyGePoint2d> corners{from, to, to + left, from + left};
  QorGeBooleanRing box;
  for (std::size_t i = 0; i < corners.size(); ++i)
    addPiece(box, merger.merge(corners[i] - shift), nullptr,
             merger.merge(corners[(i + 1) % corners.size()] - shift));
  const KyRxClass* segmentClass =
      ringAt(0)->numSegments() > 0 ? ringAt(0)->segmentAt(0)->isA() : nullptr;
  return profileOf(buildRings(qorGeBooleanCore(a.rings, {box}, QorGeBooleanOp::kIntersection),
                              shift, sources, ringClassOf(*this), segmentClass),
                   std::nullopt);
}

void qorRemoveShortSegments(QorGeCompCurve2d& curve, double minimum)
{
  bool removed = false;
  for (int i = curve.numSegments() - 1; i >= 0; --i) {
    const QorGeSegment2d& segment = *curve.segmentAt(i);
    double measure = segment.length();
    if (const KyGeCircArc2d* arc = segment.circularArc())
      measure = std::min(measure, arc->radius());
    if (measure <= minimum) {
      curve.removeSegment(i);
      removed = true;
    }
  }
  if (!removed || curve.numSegments() == 0)
    return;
  for (int i = 0; i < curve.numSegments(); ++i) {
    const int j = i + 1 < curve.numSegments() ? i + 1 : 0;
    const KyGePoint2d end = curve.segmentAt(i)->endPoint();
    const KyGePoint2d start = curve.segmentAt(j)->startPoint();
    if (end.isEqualTo(start))
      continue;
    std::unique_ptr<QorGeSegment2d> bridge(
        static_cast<QorGeSegment2d*>(curve.segmentAt(i)->clone()));
    bridge->setParentImp(nullptr);
    bridge->setCurve(std::make_unique<KyGeLineSeg2d>(end, start));
    curve.insertSegment(j, std::move(bridge));
    ++i;
  }
}

void qorResolveCrossingRings(QorGeProfile* profile)
{
  if (!profile || profile->numRings() < 2 || !profile->ringsCross())
    return;
  std::unique_ptr<QorGeProfile> solids;
  std::vector<std::unique_ptr<QorGeProfile>> holes;
  for (int i = 0; i < profile->numRings(); ++i) {
    const QorGeRing& ring = *profile->ringAt(i);
    auto copy = std::make_unique<QorGeRing>();
    copy->copyFrom(&ring);
    if (ring.area() > 0.0) {
      if (!solids)
        solids = std::make_unique<QorGeProfile>();
      solids->addRing(std::move(copy));
      continue;
    }
    copy->setOrientation(0);
    holes.push_back(std::make_unique<QorGeProfile>());
    holes.back()->addRing(std::move(copy));
  }
  if (!solids)
    return;
  KyGeTol tol;
  qorMakeTolerance(tol, 1e-9, 1e-9, nullptr);
  auto united = std::make_unique<QorGeProfile>();
  for (const auto& hole : holes)
    if (std::unique_ptr<QorGeProfile> v = united->unionWith(*hole, tol))
      united = std::move(v);
  if (std::unique_ptr<QorGeProfile> rest = solids->subtract(*united, tol)) {
    profile->deleteRings();
    profile->takeRings(*rest);
  }
}

void qorSplitProfileByOuterRings(const QorGeProfile* profile,
                                 std::vector<std::unique_ptr<QorGeProfile>>& profiles)
{
  if (!profile)
    return;
  std::vector<const QorGeRing*> solids, others;
  for (int i = 0; i < profile->numRings(); ++i)
    (profile->ringAt(i)->area() > 0.0 ? solids : others).push_back(profile->ringAt(i));
  if (profile->numRings() == 1 || solids.size() == 1) {
    profiles.push_back(copyOf(*profile));
    return;
  }
  const auto addCopy = [](QorGeProfile& to, const QorGeRing& ring) {
    std::unique_ptr<QorGeRing> copy(static_cast<QorGeRing*>(ring.clone()));
    copy->setParentImp(nullptr);
    to.addRing(std::move(copy));
  };
  for (const QorGeRing* solid : solids) {
    auto part = std::make_unique<QorGeProfile>();
    addCopy(*part, *solid);
    for (const QorGeRing* other : others)
      if (solid->classifyPoint(other->startPoint()) == QorGeRing::kInside)
        addCopy(*part, *other);
    profiles.push_back(std::move(part));
  }
}

std::unique_ptr<QorGeProfile>
qorCreateProfileFromCurves(std::vector<std::unique_ptr<KyGeCurve2d>>& curves, bool orient,
                           bool nesting)
{
  QorGeSegmentGraph graph;
  for (auto& curve : curves)
    graph.addSegment(std::make_unique<QorGeSegment2d>(std::move(curve)));
  curves.clear();
  std::vector<std::unique_ptr<QorGeRing>> rings;
  graph.extractRingsAnyDirection(rings);
  std::erase_if(rings, [](const auto& ring) {
    return std::abs(ring->area()) <= KyGeContext::gTol.equalPoint();
  });
  if (orient)
    for (auto& ring : rings)
      ring->setOrientation(0);
  const auto insideAnotherSolid = [&](const QorGeRing& ring) {
    return std::any_of(rings.begin(), rings.end(), [&](const auto& other) {
      return other.get() != &ring && !other->isClockwise() && ring.isInsideRing(*other);
    });
  };
  std::vector<bool> keep(rings.size(), true);
  for (std::size_t i = 0; nesting && i < rings.size(); ++i)
    keep[i] = rings[i]->isClockwise() == insideAnotherSolid(*rings[i]);
  auto profile = std::make_unique<QorGeProfile>();
  for (std::size_t i = rings.size(); i-- > 0;)
    if (keep[i])
      profile->addRing(std::move(rings[i]));
  if (profile->numRings() == 0)
    return nullptr;
  return profile;
}

namespace {

/// An edge by its stored ends and bulge: a neighbouring tile holds the same
/// edge run back, end for end.
struct TileEdgeKey {
  double sx, sy, ex, ey, bulge;
  bool operator==(const TileEdgeKey&) const = default;
};

struct TileEdgeKeyHash {
  std::size_t operator()(const TileEdgeKey& key) const
  {
    // The coordinates' bits, multiplied in: cheaper than hashing each one's bytes.
    std::uint64_t seed = 0;
    for (double v : {key.sx, key.sy, key.ex, key.ey, key.bulge})
      seed = (seed ^ std::bit_cast<std::uint64_t>(v)) * 0x9e3779b97f4a7c15ull;
    return std::size_t(seed ^ (seed >> 29));
  }
};

TileEdgeKey tileEdgeKey(const KyGePoint2d& start, const KyGePoint2d& end, double bulge)
{
  // Negative zero hashes apart from zero.
  const auto plain = [](double v) { return v == 0.0 ? 0.0 : v; };
  return {plain(start.x), plain(start.y), plain(end.x), plain(end.y), plain(bulge)};
}

/// A tile's edge: its segment in the tile, whether the tile runs the other
/// way round, and its ends as merged (the segment's own ends may differ by
/// a rounding). Only the edges left are copied into the union.
struct TileEdge {
  const QorGeSegment2d* source = nullptr;
  bool turned = false;
  KyGePoint2d start, end;
  double bulge = 0.0;
};

/// The edge as a segment of the union, run counter-clockwise to its merged ends.
std::unique_ptr<QorGeSegment2d> tileSegment(const TileEdge& edge)
{
  auto segment = std::make_unique<QorGeSegment2d>();
  segment->copyFrom(edge.source);
  if (edge.turned)
    segment->reverse();
  // Compared exactly: points compare equal within the tolerance.
  const KyGePoint2d start = segment->startPoint(), end = segment->endPoint();
  if (edge.start.x != start.x || edge.start.y != start.y)
    segment->setStartPoint(edge.start);
  if (edge.end.x != end.x || edge.end.y != end.y)
    segment->setEndPoint(edge.end);
  return segment;
}

/// Every tile's edges, each ring counter-clockwise, their ends merged
/// within the tolerance; none when a tile is not one ring.
std::optional<std::vector<TileEdge>> tileEdges(const std::vector<std::unique_ptr<QorGeProfile>>& tiles)
{
  std::size_t count = 0;
  for (const auto& tile : tiles) {
    if (tile->numRings() != 1)
      return std::nullopt;
    count += std::size_t(tile->ringAt(0)->numSegments());
  }
  VertexMerger merger;
  merger.reserve(count);
  std::vector<TileEdge> edges;
  edges.reserve(count);
  for (const auto& tile : tiles) {
    const QorGeRing& ring = *tile->ringAt(0);
    const bool turn = ring.isClockwise();
    const int n = ring.numSegments();
    for (int k = 0; k < n; ++k) {
      const QorGeSegment2d* source = ring.segmentAt(turn ? n - 1 - k : k);
      const KyGePoint2d from = turn ? source->endPoint() : source->startPoint();
      const KyGePoint2d to = turn ? source->startPoint() : source->endPoint();
      edges.push_back({source, turn, merger.merge(from), merger.merge(to),
                       turn ? -source->bulge() : source->bulge()});
    }
  }
  return edges;
}

/// The edges no other tile runs back along; none when two run the same way
/// along one edge (tiles that overlap).
std::optional<std::vector<TileEdge>> unsharedEdges(std::vector<TileEdge> edges)
{
  std::unordered_map<TileEdgeKey, std::size_t, TileEdgeKeyHash> waiting;
  waiting.reserve(edges.size());
  std::vector<bool> shared(edges.size(), false);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const TileEdge& edge = edges[i];
    const double bulge = edge.bulge;
    if (const auto back = waiting.find(tileEdgeKey(edge.end, edge.start, -bulge));
        back != waiting.end()) {
      shared[i] = shared[back->second] = true;
      waiting.erase(back);
    } else if (!waiting.emplace(tileEdgeKey(edge.start, edge.end, bulge), i).second) {
      return std::nullopt;
    }
  }
  std::vector<TileEdge> rest;
  rest.reserve(waiting.size());
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!shared[i])
      rest.push_back(std::move(edges[i]));
  return rest;
}

/// The edges followed end to start into rings; none when a point starts
/// two edges or an edge leads nowhere.
std::optional<std::vector<std::unique_ptr<QorGeRing>>> followedRings(std::vector<TileEdge> edges)
{
  std::unordered_map<TileEdgeKey, std::size_t, TileEdgeKeyHash> byStart;
  byStart.reserve(edges.size());
  const auto pointKey = [](const KyGePoint2d& p) { return tileEdgeKey(p, p, 0.0); };
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!byStart.emplace(pointKey(edges[i].start), i).second)
      return std::nullopt;
  std::vector<bool> taken(edges.size(), false);
  std::vector<std::unique_ptr<QorGeRing>> rings;
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (taken[first])
      continue;
    auto ring = std::make_unique<QorGeRing>();
    std::size_t at = first;
    do {
      taken[at] = true;
      const KyGePoint2d end = edges[at].end;
      ring->addSegment(tileSegment(edges[at]));
      const auto next = byStart.find(pointKey(end));
      if (next == byStart.end() || (taken[next->second] && next->second != first))
        return std::nullopt;
      at = next->second;
    } while (at != first);
    rings.push_back(std::move(ring));
  }
  return rings;
}

/// Whether the rings meet nowhere but at their own edges' ends.
bool tileRingsCross(const std::vector<std::unique_ptr<QorGeRing>>& rings)
{
  QorGeExtents2d extents;
  for (const auto& ring : rings)
    extents.addPoint(ring->extents().minPoint());
  const KyGeVector2d shift = extents.minPoint().asVector();
  // The ends are merged already: lines go in as they are.
  VertexMerger merger;
  QorGeBooleanRing pieces;
  for (const auto& ring : rings)
    for (int i = 0; i < ring->numSegments(); ++i) {
      const QorGeSegment2d& segment = *ring->segmentAt(i);
      if (segment.isLine() && !segment.circularArc())
        addPiece(pieces, segment.startPoint() - shift, nullptr, segment.endPoint() - shift);
      else
        appendSegment(segment, shift, merger, pieces);
    }
  return qorGeBooleanRingCrossesItself(pieces);
}

/// How many times the rings wind about the point, counter-clockwise
/// positive; none when the point lies on one of them.
std::optional<int> tileWinding(const std::vector<std::unique_ptr<QorGeRing>>& rings,
                               const KyGePoint2d& point)
{
  int winding = 0;
  for (const auto& ring : rings) {
    const int place = ring->classifyPoint(point);
    if (place == QorGeRing::kOnCcwBoundary || place == QorGeRing::kOnCwBoundary)
      return std::nullopt;
    if (place == QorGeRing::kInside)
      winding += ring->isClockwise() ? -1 : 1;
  }
  return winding;
}

/// Whether the rings bound the tiles' union: just left of each ring's first
/// edge they wind once, just right of it not at all. The tiles' windings add
/// up to the rings', so anywhere else 2 would mean tiles overlap.
bool tileRingsBoundOnce(const std::vector<std::unique_ptr<QorGeRing>>& rings)
{
  for (const auto& ring : rings) {
    const QorGeSegment2d& edge = *ring->segmentAt(0);
    const KyGeVector2d chord = edge.endPoint() - edge.startPoint();
    const double length = chord.length();
    if (length <= KyGeContext::gTol.equalPoint())
      return false;
    const double reach = std::max(1e-6 * length, 10.0 * KyGeContext::gTol.equalPoint());
    const KyGeVector2d right = KyGeVector2d(chord.y, -chord.x) * (reach / length);
    const KyGePoint2d mid = edge.midPoint();
    if (tileWinding(rings, mid + right) != 0 || tileWinding(rings, mid - right) != 1)
      return false;
  }
  return true;
}

/// The union of tiles by their unshared edges; null when they do not tile.
std::unique_ptr<QorGeProfile> tilesUnion(const std::vector<std::unique_ptr<QorGeProfile>>& tiles)
{
  auto edges = tileEdges(tiles);
  if (!edges)
    return nullptr;
  auto rest = unsharedEdges(std::move(*edges));
  auto rings = rest ? followedRings(std::move(*rest)) : std::nullopt;
  if (!rings || rings->empty() || tileRingsCross(*rings) || !tileRingsBoundOnce(*rings))
    return nullptr;
  auto united = std::make_unique<QorGeProfile>();
  for (auto& ring : *rings)
    united->addRing(std::move(ring));
  return united;
}

} // namespace

std::unique_ptr<QorGeProfile>
QorGeProfile::unionOfAll(std::vector<std::unique_ptr<QorGeProfile>> profiles, const KyGeTol& tol)
{
  std::erase(profiles, nullptr);
  {
    QorGeTolGuard installed(tol);
    if (auto tiled = tilesUnion(profiles))
      return tiled;
  }
  // Pairwise, halving the list each round, so that each union meets
  // outlines of about its own size.
  while (profiles.size() > 1) {
    std::vector<std::unique_ptr<QorGeProfile>> next;
    next.reserve((profiles.size() + 1) / 2);
    for (std::size_t i = 0; i + 1 < profiles.size(); i += 2) {
      std::unique_ptr<QorGeProfile> united = profiles[i]->unionWith(*profiles[i + 1], tol);
      if (!united)
        return nullptr;
      next.push_back(std::move(united));
    }
    if (profiles.size() % 2 == 1)
      next.push_back(std::move(profiles.back()));
    profiles = std::move(next);
  }
  return profiles.empty() ? nullptr : std::move(profiles.front());
}
