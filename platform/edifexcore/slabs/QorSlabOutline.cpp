// QorSlabOutline.cpp - building, checking and reshaping slab outlines. A
// trim clips the rings by the line; set operations split crossing segments
// (QorSlabSetOperation.cpp), or go through core's exact profile Booleans
// where outlines touch. Edge records follow the pieces of their edges.
#include "QorSlabOutline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbAccessUtils.h"
#include "QorGeBulge.h"
#include "QorGeCompCurve2d.h"
#include "QorGeExtents.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"
#include "QorSlabArcs.h"
#include "QorSlabSetOperation.h"

// Builds, checks and edits slab outlines made of closed rings, in which vertex i and edge record i
// both describe the segment leaving that vertex. A valid outline has a counter-clockwise solid
// first and clockwise holes after it, so signed areas add up to the net area. Most reshaping edits
// work on a copy and replace the outline only if the result is accepted. Trims use a line clipper;
// set operations try a quick method before profile Booleans. Segments rebuilt from a profile
// recover their records by looking up the old edge they lie on.
bool QorSlabEdge::isValid() const
{
  return id >= 0 && id <= 0xFFFF && std::isfinite(overhang) && overhang >= 0.0 &&
         std::isfinite(angle) && angle > 0.0 && angle < std::numbers::pi &&
         (orientation == 0 || orientation == 1) && std::isfinite(direction.x) &&
         std::isfinite(direction.y) && std::isfinite(referencePoint.x) &&
         std::isfinite(referencePoint.y);
}

namespace {

// The point halfway along the segment itself, not along its chord. From (0,0) to (2,0) a bulge of
// 1 is a half circle with its middle at (1,-1), where the chord's is (1,0).
KyGePoint2d slabSegmentMiddle(const KyGePoint2d& a, const KyGePoint2d& b, double bulge)
{
  return bulge == 0.0 ? a + (b - a) / 2.0 : qorSlabArcShape(a, b, bulge).middle;
}

// Clamping t to 0..1 makes the distance run to the nearer end once p lies beyond it. From (0,0) to
// (10,0), the point (13,4) gives t = 1.3, clamped to 1, and a distance of 5. A segment without
// length counts as the point a.
double slabDistanceToLine(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& p)
{
  const KyGeVector2d d = b - a;
  const double squared = d.lengthSqrd();
  const double t = squared == 0.0 ? 0.0 : std::clamp((p - a).dotProduct(d) / squared, 0.0, 1.0);
  return p.distanceTo(a + d * t);
}

// Moves p radially onto the arc's circle. If it lands on the arc, the distance is the difference
// from the radius, else that to the nearer end.
double slabDistanceToSegment(const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                             const KyGePoint2d& p)
{
  if (bulge == 0.0 || a.isEqualTo(b))
    return slabDistanceToLine(a, b, p);
  const QorSlabArcShape arc = qorSlabArcShape(a, b, bulge);
  const KyGeVector2d out = p - arc.centre;
  // The centre has no direction to project along, and it is one radius away from every point of
  // the arc.
  if (out.isZeroLength())
    return arc.radius;
  const KyGePoint2d onCircle = arc.centre + out.normal() * arc.radius;
  const KyGeVector2d chord = b - a;
  // The sign of a cross product with the chord tells the side a point is on, so a positive product
  // of the two puts the projected point on the same side as the arc's middle.
  const double side = chord.crossProduct(onCircle - a);
  const double arcSide = chord.crossProduct(arc.middle - a);
  // A minor arc is the circle on its middle's side of the chord; a major one
  // all but the other side.
  const bool onArc = std::abs(bulge) <= 1.0 ? side * arcSide >= 0.0 : !(side * arcSide < 0.0);
  if (onArc)
    return std::abs(out.length() - arc.radius);
  return std::min(p.distanceTo(a), p.distanceTo(b));
}

/// The area between a segment's chord and its arc, signed by the bulge.
double slabArcSegmentArea(const KyGePoint2d& a, const KyGePoint2d& b, double bulge)
{
  if (bulge == 0.0)
    return 0.0;
  // A bulge is the tangent of a quarter of the sweep. From (0,0) to (2,0) with bulge 1 the sweep
  // is pi, half and radius are 1, and the area is pi / 2, a half disc.
  const double sweep = 4.0 * std::atan(std::abs(bulge));
  const double half = a.distanceTo(b) / 2.0;
  const double radius = half / std::sin(sweep / 2.0);
  const double area = radius * radius / 2.0 * (sweep - std::sin(sweep));
  return bulge > 0.0 ? area : -area;
}

// A bulge that the arc builder refuses falls back to the straight chord, so there is a curve for
// every segment.
std::unique_ptr<KyGeCurve2d> slabSegmentCurve(const KyGePoint2d& a, const KyGePoint2d& b,
                                              double bulge)
{
  if (bulge != 0.0) {
    auto arc = std::make_unique<KyGeCircArc2d>();
    if (qorArcFromBulge2d(a, b, bulge, *arc) == Kymo::eOk)
      return arc;
  }
  return std::make_unique<KyGeLineSeg2d>(a, b);
}

std::unique_ptr<QorGeRing> slabRingCurve(const QorSlabRing& ring)
{
  auto curve = std::make_unique<QorGeRing>();
  for (int i = 0; i < ring.count(); ++i) {
    const QorSlabVertex& from = ring.vertices[std::size_t(i)];
    // The modulo closes the ring: the last segment runs back to vertex 0.
    const QorSlabVertex& to = ring.vertices[std::size_t((i + 1) % ring.count())];
    curve->addSegment(
        std::make_unique<QorGeSegment2d>(slabSegmentCurve(from.point, to.point, from.bulge)));
  }
  return curve;
}

bool slabIsFinite(const KyGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

/// Reverses the ring's direction: each segment runs the other way.
void slabReverse(QorSlabRing& ring)
{
  const int n = ring.count();
  // Filled into new vectors, because each new vertex takes its point from one old vertex and its
  // bulge from another. A, B, C, D becomes A, D, C, B, and the negated bulges keep the arcs where
  // they were.
  std::vector<QorSlabVertex> vertices(static_cast<std::size_t>(n));
  std::vector<QorSlabEdge> edges(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Segment i (vertex i to i+1) becomes segment n-1-i, from vertex i+1.
    const int to = (i + 1) % n;
    vertices[std::size_t(n - 1 - i)] = {ring.vertices[std::size_t(to)].point,
                                        -ring.vertices[std::size_t(i)].bulge};
    edges[std::size_t(n - 1 - i)] = ring.edges[std::size_t(i)];
  }
  ring.vertices = std::move(vertices);
  ring.edges = std::move(edges);
}

/// The old edges in cells of a grid, so that each segment of a result finds
/// the edge it lies on among a few.
class QorSlabEdgeIndex {
public:
  // Boxes the vertices, sizes the grid from that box and enters the edges into its cells. The
  // outline is held by reference and find returns pointers into it, so the index must not outlive
  // the outline.
  explicit QorSlabEdgeIndex(const QorSlabOutline& outline) : mOutline(outline)
  {
    int n = 0;
    for (int r = 0; r < outline.ringCount(); ++r) {
      for (const QorSlabVertex& v : outline.ringAt(r)->vertices) {
        mLow = n == 0 ? v.point
                      : KyGePoint2d(std::min(mLow.x, v.point.x), std::min(mLow.y, v.point.y));
        mHigh = n == 0 ? v.point
                       : KyGePoint2d(std::max(mHigh.x, v.point.x), std::max(mHigh.y, v.point.y));
        ++n;
      }
    }
    const double span = std::max({mHigh.x - mLow.x, mHigh.y - mLow.y, 1.0});
    // Gives roughly one cell per vertex: 100 vertices over a span of 10000 make cells of 1000, ten
    // each way. The lower limit of 1 on the span keeps the cell size above zero for a tiny
    // outline.
    mCell = span / std::max(1.0, std::sqrt(double(n)));
    // The tolerance grows with the outline, as rounding does: a span of 100000 allows 0.0001,
    // unless the library's own point tolerance is larger.
    mTolerance = std::max(span * 1e-9, KyGeContext::gTol.equalPoint());
    for (int r = 0; r < outline.ringCount(); ++r) {
      const QorSlabRing& ring = *outline.ringAt(r);
      for (int e = 0; e < ring.count(); ++e) {
        const auto [a, b, bulge] = ends(ring, e);
        // An arc's cells are those of its box with the middle.
        const KyGePoint2d m = slabSegmentMiddle(a, b, bulge);
        const double pad = bulge == 0.0 ? 0.0 : a.distanceTo(b) / 2.0;
        const long x0 = cellOf(std::min({a.x, b.x, m.x}) - pad - mLow.x);
        const long x1 = cellOf(std::max({a.x, b.x, m.x}) + pad - mLow.x);
        const long y0 = cellOf(std::min({a.y, b.y, m.y}) - pad - mLow.y);
        const long y1 = cellOf(std::max({a.y, b.y, m.y}) + pad - mLow.y);
        for (long x = x0; x <= x1; ++x)
          for (long y = y0; y <= y1; ++y)
            mCells[key(x, y)].push_back({r, e});
      }
    }
  }

  /// The record of the old edge the segment lies on, null for none.
  const QorSlabEdge* find(const KyGePoint2d& a, const KyGePoint2d& b, double bulge) const
  {
    // Only the cell of the segment's middle is searched. The middle must lie on the old edge as
    // well as both ends, because an arc and its chord share their ends. Where several edges fit,
    // the one entered first wins.
    const KyGePoint2d m = slabSegmentMiddle(a, b, bulge);
    const auto found = mCells.find(key(cellOf(m.x - mLow.x), cellOf(m.y - mLow.y)));
    if (found == mCells.end())
      return nullptr;
    for (const auto& [r, e] : found->second) {
      const QorSlabRing& ring = *mOutline.ringAt(r);
      const auto [oa, ob, obulge] = ends(ring, e);
      if (slabDistanceToSegment(oa, ob, obulge, m) <= mTolerance &&
          slabDistanceToSegment(oa, ob, obulge, a) <= mTolerance &&
          slabDistanceToSegment(oa, ob, obulge, b) <= mTolerance)
        return &ring.edges[std::size_t(e)];
    }
    return nullptr;
  }

private:
  struct Ends {
    KyGePoint2d a, b;
    double bulge;
  };
  static Ends ends(const QorSlabRing& ring, int e)
  {
    const QorSlabVertex& from = ring.vertices[std::size_t(e)];
    return {from.point, ring.vertices[std::size_t((e + 1) % ring.count())].point, from.bulge};
  }
  // Rounds down rather than towards zero, so an offset just below zero, which the padding of an
  // arc can give, falls in cell -1 and not in cell 0.
  long cellOf(double offset) const { return long(std::floor(offset / mCell)); }
  static long long key(long x, long y)
  {
    // Packs x into the upper and y into the lower 32 bits. The mask stops the sign bits of a
    // negative y from spilling into the half that holds x.
    return (static_cast<long long>(x) << 32) ^ (y & 0xFFFFFFFF);
  }

  const QorSlabOutline& mOutline;
  KyGePoint2d mLow, mHigh;
  double mCell = 1.0;
  double mTolerance = 0.0;
  std::unordered_map<long long, std::vector<std::pair<int, int>>> mCells;
};

/// The ring of a profile's ring, records found in `index` where there is one.
QorSlabRing slabRingOf(const QorGeRing& curve, const QorSlabEdgeIndex* index)
{
  QorSlabRing ring;
  for (int s = 0; s < curve.numSegments(); ++s) {
    const QorGeSegment2d& segment = *curve.segmentAt(s);
    ring.vertices.push_back({segment.startPoint(), segment.bulge()});
    const QorSlabEdge* kept =
        index ? index->find(segment.startPoint(), segment.endPoint(), segment.bulge()) : nullptr;
    QorSlabEdge edge = kept ? *kept : QorSlabEdge{};
    // An id of -1 marks the edge as new for numberEdges. Several pieces of one old edge all carry
    // its id until then, and the first piece met keeps it.
    if (!kept)
      edge.id = -1;
    ring.edges.push_back(edge);
  }
  return ring;
}

} // namespace

// Sums the cross products of the chords and adds the signed area between each chord and its arc.
// Counter-clockwise is positive, clockwise negative: a counter-clockwise square of side 10 has
// twice = 200 and an area of 100.
double QorSlabRing::area() const
{
  double twice = 0.0, arcs = 0.0;
  for (int i = 0; i < count(); ++i) {
    const QorSlabVertex& from = vertices[std::size_t(i)];
    const KyGePoint2d& to = vertices[std::size_t((i + 1) % count())].point;
    twice += from.point.x * to.y - to.x * from.point.y;
    arcs += slabArcSegmentArea(from.point, to, from.bulge);
  }
  return twice / 2.0 + arcs;
}

// Makes a ring of straight edges, all still unnumbered. A last point equal to the first is dropped
// because the ring closes by itself, so five points that repeat the first give four vertices and
// four edges.
QorSlabRing QorSlabOutline::ringOf(const std::vector<KyGePoint2d>& points)
{
  QorSlabRing ring;
  for (const KyGePoint2d& p : points)
    ring.vertices.push_back({p, 0.0});
  if (ring.vertices.size() > 1 && ring.vertices.front().point.isEqualTo(ring.vertices.back().point))
    ring.vertices.pop_back();
  ring.edges.resize(ring.vertices.size());
  for (QorSlabEdge& edge : ring.edges)
    edge.id = -1;
  return ring;
}

// Null for an index out of range. edgeAt builds on this, and the editing methods use edgeAt as
// their range test.
const QorSlabRing* QorSlabOutline::ringAt(int ring) const
{
  return ring >= 0 && ring < ringCount() ? &mRings[std::size_t(ring)] : nullptr;
}

int QorSlabOutline::edgeCount() const
{
  int count = 0;
  for (const QorSlabRing& ring : mRings)
    count += ring.count();
  return count;
}

const QorSlabEdge* QorSlabOutline::edgeAt(int ring, int edge) const
{
  const QorSlabRing* held = ringAt(ring);
  return held && edge >= 0 && edge < held->count() ? &held->edges[std::size_t(edge)] : nullptr;
}

// The first pass keeps each usable id where it first occurs and clears the repeats; the second
// hands the lowest free numbers to the cleared edges. Ids 5, 5, -1 become 5, 0, 1. The passes
// cannot be merged, or a new number could equal an id kept by a later edge.
void QorSlabOutline::numberEdges()
{
  std::vector<bool> used(0x10000, false);
  for (QorSlabRing& ring : mRings)
    for (QorSlabEdge& edge : ring.edges) {
      if (edge.id >= 0 && edge.id <= 0xFFFF && !used[std::size_t(edge.id)])
        used[std::size_t(edge.id)] = true;
      else
        edge.id = -1;
    }
  int next = 0, repeated = 0;
  for (QorSlabRing& ring : mRings)
    for (QorSlabEdge& edge : ring.edges) {
      if (edge.id >= 0)
        continue;
      while (next <= 0xFFFF && used[std::size_t(next)])
        ++next;
      // Past 65536 edges the 16 bits are used up and ids come round again.
      edge.id = next <= 0xFFFF ? next++ : (repeated++ & 0xFFFF);
    }
}

Kymo::ErrorStatus QorSlabRing::cleanUp()
{
  // Vertices without a record get an unnumbered one and surplus records go, so the walk below can
  // index both lists together.
  QorSlabEdge unnumbered;
  unnumbered.id = -1;
  edges.resize(vertices.size(), unnumbered);
  QorSlabRing clean;
  for (int i = 0; i < count(); ++i) {
    const QorSlabVertex& v = vertices[std::size_t(i)];
    if (!slabIsFinite(v.point) || !std::isfinite(v.bulge))
      return Kymo::eInvalidInput;
    if (!clean.vertices.empty() && clean.vertices.back().point.isEqualTo(v.point))
      continue;
    clean.vertices.push_back(v);
    clean.edges.push_back(edges[std::size_t(i)]);
  }
  // Vertices at the end that repeat the first go too, since the segment from them back to the
  // start has no length.
  while (clean.count() > 1 && clean.vertices.back().point.isEqualTo(clean.vertices.front().point)) {
    clean.vertices.pop_back();
    clean.edges.pop_back();
  }
  // Tested before the cleaned ring is taken over, so a refused ring keeps its vertices.
  if (clean.count() < QorSlabOutline::kMinVertices)
    return Kymo::eInvalidInput;
  *this = std::move(clean);
  return Kymo::eOk;
}

void QorSlabRing::reverse()
{
  slabReverse(*this);
}

// Gives each vertex, and the points between the ends of each arc. The end of a segment is left to
// the next vertex, so the first point is not repeated at the end. With a deviation of zero or
// less, the facet settings of the working database are fetched instead of the caller's.
std::vector<KyGePoint2d> QorSlabRing::sampledPoints(double deviation, int limit) const
{
  if (deviation <= 0.0)
    qorGetFacetSettings(qorWorkingDatabase(), deviation, limit);
  std::vector<KyGePoint2d> points;
  for (int i = 0; i < count(); ++i) {
    const QorSlabVertex& from = vertices[std::size_t(i)];
    points.push_back(from.point);
    const KyGePoint2d& to = vertices[std::size_t((i + 1) % count())].point;
    if (from.bulge == 0.0 || from.point.isEqualTo(to))
      continue;
    const QorSlabArcShape arc = qorSlabArcShape(from.point, to, from.bulge);
    const double sweep = 4.0 * std::atan(from.bulge);
    // Raising the limit to at least 2 keeps a limit of 0 or 1 from passing on a useless cap.
    const int chords =
        std::min(qorGeArcFacetCount(deviation, arc.radius, std::abs(sweep), std::max(limit, 2)),
                 std::max(limit, 2));
    // The arc's start is turned about the centre in equal steps, with the sign of the sweep giving
    // the direction. A quarter circle in 3 chords adds points at 30 and 60 degrees.
    const KyGeVector2d start = from.point - arc.centre;
    for (int c = 1; c < chords; ++c)
      points.push_back(arc.centre + KyGeVector2d(start).rotateBy(sweep * c / chords));
  }
  return points;
}

Kymo::ErrorStatus QorSlabRing::extendByEdgeValues(const std::vector<double>& values)
{
  if (values.size() != vertices.size() || edges.size() != vertices.size() ||
      !std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
    return Kymo::eInvalidInput;
  // The core offset moves right of each segment: the other way.
  std::vector<double> distances;
  for (double v : values)
    distances.push_back(-v);
  std::vector<std::unique_ptr<QorGeRing>> rings;
  slabRingCurve(*this)->offsetSegments(distances, rings);
  // The records are put back by position afterwards, so the offset must give one ring with the
  // same number of segments. A segment that vanished would shift the records after it onto the
  // wrong edges.
  if (rings.size() != 1 || rings.front()->numSegments() != count())
    return Kymo::eSetterFailed;
  QorSlabRing moved = slabRingOf(*rings.front(), nullptr);
  // slabRingOf was given no index and made blank records, so the ring's own go back in.
  moved.edges = edges;
  // Offsets that turn the ring over or cross it are no extension.
  if ((moved.area() > 0.0) != (area() > 0.0) || slabRingCurve(moved)->isSelfIntersecting())
    return Kymo::eSetterFailed;
  *this = std::move(moved);
  return Kymo::eOk;
}

// Moves each point by k times the way from lower to upper: with point 5, lower 0, upper 10 and k
// 0.5 a coordinate becomes 10. The lists match by index and must be equally long. moved is cleared
// before the points are read, so it must be a list of its own.
Kymo::ErrorStatus QorSlabOutline::movedBetween(const std::vector<KyGePoint3d>& points,
                                               const std::vector<KyGePoint3d>& lower,
                                               const std::vector<KyGePoint3d>& upper, double k,
                                               std::vector<KyGePoint3d>& moved)
{
  if (points.size() != lower.size() || points.size() != upper.size() || !std::isfinite(k))
    return Kymo::eInvalidInput;
  moved.clear();
  // At k = 1 a point that sits on its lower one takes the upper one as it stands, so it lands
  // there without rounding.
  for (std::size_t i = 0; i < points.size(); ++i)
    moved.push_back(k == 1.0 && points[i].isEqualTo(lower[i])
                        ? upper[i]
                        : points[i] + (upper[i] - lower[i]) * k);
  return Kymo::eOk;
}

// The first ring becomes the solid and later ones become holes, each turned to the direction its
// role needs, so points may be given either way round. The outline stays as it was when the ring
// is degenerate (eInvalidInput) or does not fit (eSetterFailed).
Kymo::ErrorStatus QorSlabOutline::addRing(QorSlabRing ring)
{
  if (auto es = ring.cleanUp(); es != Kymo::eOk)
    return es;
  QorSlabRing clean = std::move(ring);
  const bool outer = mRings.empty();
  if (const double area = clean.area(); outer ? area < 0.0 : area > 0.0)
    slabReverse(clean);
  QorSlabOutline tried = *this;
  tried.mRings.push_back(std::move(clean));
  tried.numberEdges();
  if (!tried.isValid())
    return Kymo::eSetterFailed;
  *this = std::move(tried);
  return Kymo::eOk;
}

// The plain tests on counts, numbers and records come first, as the area and the curves below are
// worked out from those values.
bool QorSlabOutline::isValid() const
{
  if (mDamaged || mRings.empty())
    return false;
  // Beyond 65536 edges numberEdges has to repeat ids, so they are required to be unique only up to
  // that count.
  const bool idsUnique = edgeCount() <= 0x10000;
  std::vector<bool> used(0x10000, false);
  for (const QorSlabRing& ring : mRings) {
    if (ring.count() < kMinVertices || ring.edges.size() != ring.vertices.size())
      return false;
    for (const QorSlabVertex& v : ring.vertices)
      if (!slabIsFinite(v.point) || !std::isfinite(v.bulge))
        return false;
    for (const QorSlabEdge& edge : ring.edges) {
      // The record's own check must come first: it limits the id to 0..0xFFFF, which keeps the
      // index into used within bounds.
      if (!edge.isValid() || (idsUnique && used[std::size_t(edge.id)]))
        return false;
      used[std::size_t(edge.id)] = true;
    }
  }
  if (mRings.front().area() <= 0.0)
    return false;
  const std::unique_ptr<QorGeProfile> shape = profile();
  if (!shape->isValid(true))
    return false;
  const QorGeRing& outer = *shape->ringAt(0);
  // Holes must run clockwise, which shows as a negative area, and lie inside the outer ring.
  for (int i = 1; i < shape->numRings(); ++i)
    if (mRings[std::size_t(i)].area() >= 0.0 || !shape->ringAt(i)->isInsideRing(outer))
      return false;
  return !hasNestedHoles(*shape);
}

// A hole within a hole would take its area off twice and leave no slab
// between them. The rings don't cross, so one inside another is nested; a
// sweep along x compares only holes whose boxes overlap there.
bool QorSlabOutline::hasNestedHoles(const QorGeProfile& shape)
{
  std::vector<int> holes;
  for (int i = 1; i < shape.numRings(); ++i)
    holes.push_back(i);
  auto box = [&](int i) { return shape.ringAt(i)->extents(); };
  std::ranges::sort(holes, {}, [&](int i) { return box(i).minPoint().x; });
  // The boxes are compared first, so the costlier ring test runs only for pairs that could nest at
  // all.
  auto within = [&](int inner, int outer) {
    const QorGeExtents2d a = box(inner), b = box(outer);
    return a.minPoint().x >= b.minPoint().x && a.maxPoint().x <= b.maxPoint().x &&
           a.minPoint().y >= b.minPoint().y && a.maxPoint().y <= b.maxPoint().y &&
           shape.ringAt(inner)->isInsideRing(*shape.ringAt(outer));
  };
  std::multimap<double, int> open; // by the x where each hole's box ends
  for (int hole : holes) {
    const QorGeExtents2d extents = box(hole);
    // Drops the holes whose boxes end before this one begins. With boxes from 0 to 2, 1 to 3 and
    // 2.5 to 4, the third is compared with the second alone. A box that ends exactly at this start
    // stays open.
    open.erase(open.begin(), open.lower_bound(extents.minPoint().x));
    // Both ways round are tested, because two boxes that start at the same x may come in either
    // order.
    for (const auto& [end, other] : open)
      if (within(hole, other) || within(other, hole))
        return true;
    open.emplace(extents.maxPoint().x, hole);
  }
  return false;
}

// Holes have negative areas, so the plain sum is the net area: a solid of 100 with a hole of 9
// gives 100 - 9 = 91.
double QorSlabOutline::area() const
{
  double sum = 0.0;
  for (const QorSlabRing& ring : mRings)
    sum += ring.area();
  return sum;
}

std::unique_ptr<QorGeProfile> QorSlabOutline::profile() const
{
  auto shape = std::make_unique<QorGeProfile>();
  for (const QorSlabRing& ring : mRings)
    shape->addRing(slabRingCurve(ring));
  return shape;
}

// With from given, each segment that lies on one of its edges takes over that edge's record;
// without it the records are blank. The result is not validated here, so combineRings tests the
// area itself.
QorSlabOutline QorSlabOutline::fromProfile(const QorGeProfile& profile, const QorSlabOutline* from)
{
  std::unique_ptr<QorSlabEdgeIndex> index;
  if (from && !from->isEmpty())
    index = std::make_unique<QorSlabEdgeIndex>(*from);
  QorSlabOutline made;
  for (int r = 0; r < profile.numRings(); ++r)
    made.mRings.push_back(slabRingOf(*profile.ringAt(r), index.get()));
  // The largest solid leads; the holes follow in their order.
  const auto outer = std::max_element(
      made.mRings.begin(), made.mRings.end(),
      [](const QorSlabRing& a, const QorSlabRing& b) { return a.area() < b.area(); });
  // Only the solid changes place: hole, hole, solid becomes solid, hole, hole.
  if (outer != made.mRings.end())
    std::rotate(made.mRings.begin(), outer, outer + 1);
  made.numberEdges();
  return made;
}

// The strict comparison gives a tie, such as a corner shared by two edges, to the edge that comes
// first. Without any edge the result is false, and ring and edge are left alone.
bool QorSlabOutline::nearestEdge(const KyGePoint2d& point, int& ring, int& edge) const
{
  double best = std::numeric_limits<double>::infinity();
  for (int r = 0; r < ringCount(); ++r) {
    const QorSlabRing& held = mRings[std::size_t(r)];
    for (int e = 0; e < held.count(); ++e) {
      const QorSlabVertex& from = held.vertices[std::size_t(e)];
      const KyGePoint2d& to = held.vertices[std::size_t((e + 1) % held.count())].point;
      if (const double d = slabDistanceToSegment(from.point, to, from.bulge, point); d < best) {
        best = d;
        ring = r;
        edge = e;
      }
    }
  }
  return best < std::numeric_limits<double>::infinity();
}

bool QorSlabOutline::edgeAtPoint(const KyGePoint2d& point, double within, int& ring,
                                 int& edge) const
{
  // Searches into locals, so the caller's ring and edge change only when an edge is near enough.
  int r = -1, e = -1;
  if (!nearestEdge(point, r, e))
    return false;
  const QorSlabRing& held = mRings[std::size_t(r)];
  const QorSlabVertex& from = held.vertices[std::size_t(e)];
  const KyGePoint2d& to = held.vertices[std::size_t((e + 1) % held.count())].point;
  if (slabDistanceToSegment(from.point, to, from.bulge, point) > within)
    return false;
  ring = r;
  edge = e;
  return true;
}

// Splits the edge in two at a point that already lies on it. A point off the edge, or at either of
// its ends, is refused, since the latter would leave a segment without length.
Kymo::ErrorStatus QorSlabOutline::addVertex(int ring, int edge, const KyGePoint2d& point)
{
  if (!edgeAt(ring, edge))
    return Kymo::eInvalidIndex;
  if (!slabIsFinite(point))
    return Kymo::eInvalidInput;
  QorSlabRing& held = mRings[std::size_t(ring)];
  const QorSlabVertex from = held.vertices[std::size_t(edge)];
  const KyGePoint2d to = held.vertices[std::size_t((edge + 1) % held.count())].point;
  // The allowed distance grows with the chord: 1e-9 for lengths up to 1, and 1e-5 for a length of
  // 10000.
  const double scale = std::max(1.0, from.point.distanceTo(to));
  if (slabDistanceToSegment(from.point, to, from.bulge, point) > scale * 1e-9 ||
      point.isEqualTo(from.point) || point.isEqualTo(to))
    return Kymo::eInvalidInput;
  double first = 0.0, second = 0.0;
  if (from.bulge != 0.0) {
    // Each part of the arc keeps the circle: its bulge from its own sweep.
    const QorSlabArcShape arc = qorSlabArcShape(from.point, to, from.bulge);
    const double sweep = 4.0 * std::atan(from.bulge);
    const double start = (from.point - arc.centre).angle();
    // The sweep from the start to the point, brought to the sign of the whole sweep by adding full
    // turns. A half circle with bulge 1 split at its middle has sweep pi and part pi / 2, so both
    // new bulges are tan(pi / 8), about 0.414.
    double part = (point - arc.centre).angle() - start;
    while (sweep > 0.0 ? part < 0.0 : part > 0.0)
      part += sweep > 0.0 ? 2.0 * std::numbers::pi : -2.0 * std::numbers::pi;
    first = std::tan(part / 4.0);
    second = std::tan((sweep - part) / 4.0);
  }
  QorSlabOutline tried = *this;
  QorSlabRing& changed = tried.mRings[std::size_t(ring)];
  changed.vertices[std::size_t(edge)].bulge = first;
  changed.vertices.insert(changed.vertices.begin() + edge + 1, {point, second});
  // Both parts keep the values of the old edge. The second is marked as new, so the first keeps
  // the old id and numberEdges finds another for the second.
  QorSlabEdge split = changed.edges[std::size_t(edge)];
  split.id = -1;
  changed.edges.insert(changed.edges.begin() + edge + 1, split);
  tried.numberEdges();
  if (!tried.isValid())
    return Kymo::eInvalidInput;
  *this = std::move(tried);
  return Kymo::eOk;
}

// Removes the vertex with the edge that starts there; the edge before it stays, keeps its record
// and closes the gap. A ring already at the minimum is refused, and so is a result that is not
// valid.
Kymo::ErrorStatus QorSlabOutline::removeVertex(int ring, int vertex)
{
  if (!edgeAt(ring, vertex))
    return Kymo::eInvalidIndex;
  if (mRings[std::size_t(ring)].count() <= kMinVertices)
    return Kymo::eInvalidInput;
  QorSlabOutline tried = *this;
  QorSlabRing& changed = tried.mRings[std::size_t(ring)];
  // The edge before the vertex now runs straight to the vertex after it.
  const int before = (vertex + changed.count() - 1) % changed.count();
  changed.vertices[std::size_t(before)].bulge = 0.0;
  changed.vertices.erase(changed.vertices.begin() + vertex);
  changed.edges.erase(changed.edges.begin() + vertex);
  if (!tried.isValid() || (ring == 0 && changed.area() <= 0.0))
    return Kymo::eInvalidInput;
  *this = std::move(tried);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSlabOutline::addHole(const std::vector<KyGePoint2d>& points)
{
  // Without this test addRing would take the points as the outer solid of an empty outline.
  if (mRings.empty())
    return Kymo::eNotApplicable;
  return addRing(ringOf(points));
}

// The search starts at ring 1, so the outer ring is never removed. Only a point classified as
// inside a hole counts.
Kymo::ErrorStatus QorSlabOutline::removeHoleAt(const KyGePoint2d& point)
{
  for (int r = 1; r < ringCount(); ++r) {
    const int where = slabRingCurve(mRings[std::size_t(r)])->classifyPoint(point);
    if (where == QorGeRing::kInside) {
      mRings.erase(mRings.begin() + r);
      return Kymo::eOk;
    }
  }
  return Kymo::eKeyNotFound;
}

namespace {

/// Where the lines through a, b and c, d meet; false when parallel.
bool slabLinesMeet(const KyGePoint2d& a, const KyGePoint2d& b, const KyGePoint2d& c,
                   const KyGePoint2d& d, KyGePoint2d& at)
{
  const KyGeVector2d u = b - a, v = d - c;
  const double denominator = u.crossProduct(v);
  // Scaled by both lengths, so the test depends on the angle between the lines and not on their
  // size. A line given by two equal points counts as parallel too.
  if (std::abs(denominator) <= 1e-12 * u.length() * v.length())
    return false;
  // For the line from (0,0) to (1,0) and the one from (3,-1) to (3,1), the products are 6 and 2,
  // so the lines meet 3 times u from a, at (3,0).
  at = a + u * ((c - a).crossProduct(v) / denominator);
  return true;
}

} // namespace

// The reference points are positions and move along with the vertices. An edge's direction does
// not depend on where the outline lies, so it stays.
void QorSlabOutline::moveBy(const KyGeVector2d& offset)
{
  for (QorSlabRing& ring : mRings) {
    for (QorSlabVertex& vertex : ring.vertices)
      vertex.point += offset;
    for (QorSlabEdge& edge : ring.edges)
      edge.referencePoint += offset;
  }
}

Kymo::ErrorStatus QorSlabOutline::moveVertex(int ring, int vertex, const KyGeVector2d& offset)
{
  if (!edgeAt(ring, vertex))
    return Kymo::eInvalidIndex;
  mRings[std::size_t(ring)].vertices[std::size_t(vertex)].point += offset;
  return Kymo::eOk;
}

// Shifts a straight edge parallel to itself, outward for a positive distance, while its corners
// slide along the lines of the neighbouring edges. Moving the bottom edge of the square from (0,0)
// to (10,10) by 2 puts its corners at (0,-2) and (10,-2). Both neighbours must be straight as
// well.
Kymo::ErrorStatus QorSlabOutline::moveEdge(int ring, int edge, double distance)
{
  if (!edgeAt(ring, edge))
    return Kymo::eInvalidIndex;
  if (!std::isfinite(distance))
    return Kymo::eInvalidInput;
  const QorSlabRing& held = mRings[std::size_t(ring)];
  const int n = held.count();
  // Adding n first keeps the index from going negative for edge - 1 at edge 0.
  const auto at = [&](int i) { return held.vertices[std::size_t((i + n) % n)]; };
  if (at(edge - 1).bulge != 0.0 || at(edge).bulge != 0.0 || at(edge + 1).bulge != 0.0)
    return Kymo::eNotApplicable;
  const KyGePoint2d a = at(edge).point, b = at(edge + 1).point;
  // Outward is right of the edge on the counter-clockwise outer ring and on
  // the clockwise holes alike: the solid lies left.
  const KyGeVector2d out = -(b - a).perpVector().normal() * distance;
  KyGePoint2d newA, newB;
  // A neighbour that runs parallel to the edge has no point where the new corner could go, so the
  // move is refused.
  if (!slabLinesMeet(at(edge - 1).point, a, a + out, b + out, newA) ||
      !slabLinesMeet(b + out, a + out, b, at(edge + 2).point, newB))
    return Kymo::eInvalidInput;
  QorSlabOutline tried = *this;
  QorSlabRing& changed = tried.mRings[std::size_t(ring)];
  changed.vertices[std::size_t(edge)].point = newA;
  changed.vertices[std::size_t((edge + 1) % n)].point = newB;
  if (!tried.isValid())
    return Kymo::eInvalidInput;
  *this = std::move(tried);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSlabOutline::setEdge(int ring, int edge, const QorSlabEdge& record)
{
  if (!edgeAt(ring, edge))
    return Kymo::eInvalidIndex;
  if (!record.isValid())
    return Kymo::eInvalidInput;
  // A record that keeps the edge's own id keeps the ids unique: only a new
  // id is looked for among the others.
  const bool idsUnique = edgeCount() <= 0x10000 && record.id != edgeAt(ring, edge)->id;
  // idsUnique is false as well when the record keeps the edge's id, and then the loop does not run
  // at all.
  for (int r = 0; idsUnique && r < ringCount(); ++r)
    for (int e = 0; e < mRings[std::size_t(r)].count(); ++e)
      if ((r != ring || e != edge) && mRings[std::size_t(r)].edges[std::size_t(e)].id == record.id)
        return Kymo::eDuplicateKey;
  mRings[std::size_t(ring)].edges[std::size_t(edge)] = record;
  return Kymo::eOk;
}

namespace {

/// A piece of a ring's segment lying wholly on one side of a line.
struct QorSlabPiece {
  QorSlabVertex start;
  KyGePoint2d end;
  // Points into the outline being clipped, so a piece is of use only while clip runs.
  const QorSlabEdge* edge = nullptr;
  bool left = false;
};

/// Cuts rings by a line without a general Boolean: each segment splits
/// where it crosses the line, the pieces on the left chain up, and the
/// chains close along the line in the order their ends lie on it.
class QorSlabLineClip {
public:
  // The direction is brought to unit length, which makes side and along true distances from the
  // line and along it.
  QorSlabLineClip(const KyGePoint2d& point, const KyGeVector2d& direction)
      : mPoint(point), mAlong(direction.normal()), mLeft(mAlong.perpVector())
  {
  }

  /// The rings of the part left of the line, records kept on the pieces of
  /// old edges; false when the ends on the line do not pair up, which the
  /// rings of a valid outline never give.
  bool clip(const QorSlabOutline& outline, std::vector<QorSlabRing>& kept) const
  {
    std::vector<std::vector<QorSlabPiece>> chains;
    for (int r = 0; r < outline.ringCount(); ++r) {
      const QorSlabRing& ring = *outline.ringAt(r);
      std::vector<QorSlabPiece> pieces;
      for (int i = 0; i < ring.count(); ++i)
        split(ring.vertices[std::size_t(i)],
              ring.vertices[std::size_t((i + 1) % ring.count())].point, &ring.edges[std::size_t(i)],
              pieces);
      // A ring wholly on the left is kept as it is, and one with nothing on the left is dropped.
      // Only a ring with pieces on both sides goes on to chainUp, which depends on that.
      const auto left =
          std::count_if(pieces.begin(), pieces.end(), [](const QorSlabPiece& p) { return p.left; });
      if (left == 0)
        continue;
      if (left == std::ptrdiff_t(pieces.size())) {
        kept.push_back(ring);
        continue;
      }
      chainUp(pieces, chains);
    }
    return close(chains, kept);
  }

private:
  double side(const KyGePoint2d& p) const { return mLeft.dotProduct(p - mPoint); }
  double along(const KyGePoint2d& p) const { return mAlong.dotProduct(p - mPoint); }

  // Judges the side at the middle of the piece, because the ends of a cut piece lie on the line,
  // where rounding could give either sign. Pieces without length are dropped here, so split need
  // not look for them.
  void add(const KyGePoint2d& a, double bulge, const KyGePoint2d& b, const KyGePoint2d& middle,
           const QorSlabEdge* edge, std::vector<QorSlabPiece>& pieces) const
  {
    if (a.isEqualTo(b))
      return;
    pieces.push_back({{a, bulge}, b, edge, side(middle) > 0.0});
  }

  void split(const QorSlabVertex& from, const KyGePoint2d& to, const QorSlabEdge* edge,
             std::vector<QorSlabPiece>& pieces) const
  {
    const KyGePoint2d& a = from.point;
    if (from.bulge == 0.0 || a.isEqualTo(to)) {
      const double sa = side(a), sb = side(to);
      // A point exactly on the line counts as not left. A segment from the line into the left is
      // therefore cut at its own start, and add drops the empty first piece.
      if ((sa > 0.0) == (sb > 0.0)) {
        add(a, 0.0, to, a + (to - a) / 2.0, edge, pieces);
        return;
      }
      // The signs differ here, so the divisor is not zero. With sa = 3 and sb = -1 the crossing
      // lies at 3 / 4 of the segment.
      const KyGePoint2d c = a + (to - a) * (sa / (sa - sb));
      add(a, 0.0, c, a + (c - a) / 2.0, edge, pieces);
      add(c, 0.0, to, c + (to - c) / 2.0, edge, pieces);
      return;
    }
    const QorSlabArcShape arc = qorSlabArcShape(a, to, from.bulge);
    const double sweep = 4.0 * std::atan(from.bulge);
    const KyGeVector2d start = a - arc.centre;
    // Holds the angles from the arc's start at which it is to be cut. The start opens the list,
    // the crossings follow, and the full sweep closes it.
    std::vector<double> turns = {0.0};
    // A line that misses the circle or only touches it leaves the arc whole. Otherwise the two
    // crossings lie at equal distances on either side of the foot of the centre on the line.
    if (const double h = side(arc.centre); std::abs(h) < arc.radius) {
      const KyGePoint2d foot = arc.centre - mLeft * h;
      const double half = std::sqrt(arc.radius * arc.radius - h * h);
      for (const KyGePoint2d& x : {foot + mAlong * half, foot - mAlong * half}) {
        const KyGeVector2d to2 = x - arc.centre;
        // atan2 gives the shorter way round, which may run against the arc, so a full turn
        // corrects the sign. With a sweep of 3 pi / 2, a crossing at -3 pi / 4 becomes 5 pi / 4
        // and lies on the arc.
        double turn = std::atan2(start.crossProduct(to2), start.dotProduct(to2));
        if (sweep > 0.0 && turn < 0.0)
          turn += 2.0 * std::numbers::pi;
        if (sweep < 0.0 && turn > 0.0)
          turn -= 2.0 * std::numbers::pi;
        // Crossings at the very ends of the arc are left out, as they would only cut off pieces of
        // no length.
        if (std::abs(turn) > 1e-12 && std::abs(turn) < std::abs(sweep) - 1e-12)
          turns.push_back(turn);
      }
    }
    // Sorted by size without sign, so a clockwise arc with negative turns also runs from start to
    // end.
    std::sort(turns.begin(), turns.end(),
              [](double x, double y) { return std::abs(x) < std::abs(y); });
    turns.push_back(sweep);
    // The end of the arc is returned as the stored point, not as a rotated one, so that it meets
    // the start of the next segment without rounding.
    const auto at = [&](double turn) {
      return turn == sweep ? to : arc.centre + KyGeVector2d(start).rotateBy(turn);
    };
    for (std::size_t k = 0; k + 1 < turns.size(); ++k)
      add(at(turns[k]), std::tan((turns[k + 1] - turns[k]) / 4.0), at(turns[k + 1]),
          at((turns[k] + turns[k + 1]) / 2.0), edge, pieces);
  }

  /// The runs of left pieces of one ring that has pieces on both sides.
  static void chainUp(const std::vector<QorSlabPiece>& pieces,
                      std::vector<std::vector<QorSlabPiece>>& chains)
  {
    const std::size_t n = pieces.size();
    // Starts at a left piece that follows one not on the left, so a run passing over the end of
    // the list stays one chain. Such a piece exists only if the ring has both kinds, which clip
    // has made sure of.
    std::size_t first = 0;
    while (!(pieces[first].left && !pieces[(first + n - 1) % n].left))
      ++first;
    std::vector<QorSlabPiece>* chain = nullptr;
    for (std::size_t k = 0; k < n; ++k) {
      const QorSlabPiece& piece = pieces[(first + k) % n];
      if (!piece.left) {
        chain = nullptr;
        continue;
      }
      if (!chain)
        chain = &chains.emplace_back();
      chain->push_back(piece);
    }
  }

  /// Joins each chain's end along the line to the start that follows it.
  bool close(std::vector<std::vector<QorSlabPiece>>& chains, std::vector<QorSlabRing>& kept) const
  {
    struct End {
      double t;
      bool isEnd;
      std::size_t chain;
    };
    std::vector<End> ends;
    for (std::size_t c = 0; c < chains.size(); ++c) {
      ends.push_back({along(chains[c].front().start.point), false, c});
      ends.push_back({along(chains[c].back().end), true, c});
    }
    // Where an end and a start lie at the same place, the end sorts first, so that the two pair
    // up.
    std::sort(ends.begin(), ends.end(), [](const End& x, const End& y) {
      return x.t < y.t || (x.t == y.t && x.isEnd && !y.isEnd);
    });
    std::vector<std::size_t> next(chains.size());
    // The kept part lies left of the cut, so the cut runs in the line's direction from an end to
    // the next start. For a square from (0,0) to (10,10) and an upward line through (4,0), the
    // bottom piece ends at t = 0, the top one starts at t = 10, and the cut runs from (4,0) to
    // (4,10).
    for (std::size_t k = 0; k < ends.size(); k += 2) {
      if (!ends[k].isEnd || ends[k + 1].isEnd)
        return false;
      next[ends[k].chain] = ends[k + 1].chain;
    }
    std::vector<bool> used(chains.size(), false);
    // Follows next from chain to chain until it meets a used one, so one ring may gather several
    // chains, as when the line runs through a hole. A chain already taken leaves the ring empty.
    for (std::size_t c = 0; c < chains.size(); ++c) {
      QorSlabRing ring;
      for (std::size_t at = c; !used[at]; at = next[at]) {
        used[at] = true;
        for (const QorSlabPiece& piece : chains[at]) {
          ring.vertices.push_back(piece.start);
          ring.edges.push_back(*piece.edge);
        }
        // The cut along the line is a new edge.
        ring.vertices.push_back({chains[at].back().end, 0.0});
        QorSlabEdge cut;
        cut.id = -1;
        ring.edges.push_back(cut);
      }
      // A ring with too few distinct vertices left fails in cleanUp and drops out without failing
      // the whole cut.
      if (!ring.vertices.empty() && ring.cleanUp() == Kymo::eOk)
        kept.push_back(std::move(ring));
    }
    return true;
  }

  KyGePoint2d mPoint;
  // The constructor sets mLeft from mAlong, so mAlong must stay declared before it.
  KyGeVector2d mAlong, mLeft;
};

} // namespace

// When nothing lies left of the line, takeRings refuses the empty list and the outline stays as it
// was. A cut may also leave several solids, which stay together in this outline; split can part
// them.
Kymo::ErrorStatus QorSlabOutline::keepLeftOf(const KyGeLinearEnt2d& line)
{
  if (line.direction().isZeroLength())
    return Kymo::eInvalidInput;
  std::vector<QorSlabRing> kept;
  if (!QorSlabLineClip(line.pointOnLine(), line.direction()).clip(*this, kept))
    return Kymo::eInvalidInput;
  return takeRings(std::move(kept));
}

// Builds a fresh outline from loose rings and takes it over only if it has a solid and a positive
// net area. Renumbering is needed because pieces of one old edge arrive with the same id.
Kymo::ErrorStatus QorSlabOutline::takeRings(std::vector<QorSlabRing> rings)
{
  QorSlabOutline made;
  made.mRings = std::move(rings);
  // The largest solid leads; the holes follow in their order.
  const auto outer = std::max_element(
      made.mRings.begin(), made.mRings.end(),
      [](const QorSlabRing& a, const QorSlabRing& b) { return a.area() < b.area(); });
  // The largest area is zero or less when there are only holes, and then no ring can lead.
  if (outer == made.mRings.end() || outer->area() <= 0.0)
    return Kymo::eInvalidInput;
  std::rotate(made.mRings.begin(), outer, outer + 1);
  made.numberEdges();
  if (made.area() <= 0.0)
    return Kymo::eInvalidInput;
  *this = std::move(made);
  return Kymo::eOk;
}

// eNotApplicable is given after the change has been made: the outline then already holds all the
// parts, and split can separate them. Other failures leave it as it was.
Kymo::ErrorStatus QorSlabOutline::combine(const QorSlabOutline& other, Boolean operation)
{
  const Kymo::ErrorStatus es = combineRings(other, operation);
  if (es != Kymo::eOk)
    return es;
  // More than one solid ring: parts that no longer hold together.
  const auto solids = std::count_if(mRings.begin(), mRings.end(),
                                    [](const QorSlabRing& ring) { return ring.area() > 0.0; });
  return solids > 1 ? Kymo::eNotApplicable : Kymo::eOk;
}

Kymo::ErrorStatus QorSlabOutline::combineRings(const QorSlabOutline& other, Boolean operation)
{
  // Once the quick way has given rings, the answer of takeRings is final; the Booleans run only
  // when the quick way declines.
  if (std::vector<QorSlabRing> rings; qorSlabQuickSetOperation(*this, other, operation, rings))
    return takeRings(std::move(rings));
  const std::unique_ptr<QorGeProfile> mine = profile(), theirs = other.profile();
  const KyGeTol& tol = KyGeContext::gTol;
  std::unique_ptr<QorGeProfile> result;
  switch (operation) {
  case Boolean::kUnion:
    result = mine->unionWith(*theirs, tol);
    break;
  case Boolean::kSubtract:
    result = mine->subtract(*theirs, tol);
    break;
  case Boolean::kIntersect:
    result = mine->intersectWith(*theirs, tol);
    break;
  }
  if (!result)
    return Kymo::eInvalidInput;
  // Records of both operands follow their segments.
  QorSlabOutline both = *this;
  // This outline's rings stay in front, so where edges of both coincide the lookup meets this
  // outline's record first. The joined outline may repeat ids and only serves as the source of
  // records; fromProfile numbers the result anew.
  both.mRings.insert(both.mRings.end(), other.mRings.begin(), other.mRings.end());
  QorSlabOutline made = fromProfile(*result, &both);
  if (made.isEmpty() || made.area() <= 0.0)
    return Kymo::eInvalidInput;
  *this = std::move(made);
  return Kymo::eOk;
}

// Keeps the largest part in this outline and returns the others. An empty result means that there
// were fewer than two parts and nothing was changed.
std::vector<QorSlabOutline> QorSlabOutline::split()
{
  std::vector<QorSlabOutline> rest;
  std::vector<std::unique_ptr<QorGeProfile>> parts;
  qorSplitProfileByOuterRings(profile().get(), parts);
  if (parts.size() < 2)
    return rest;
  std::vector<QorSlabOutline> outlines;
  // The records are looked up in this outline, so all the parts must be made before it is
  // overwritten below.
  for (const auto& part : parts)
    outlines.push_back(fromProfile(*part, this));
  const auto largest = std::max_element(
      outlines.begin(), outlines.end(),
      [](const QorSlabOutline& a, const QorSlabOutline& b) { return a.area() < b.area(); });
  *this = std::move(*largest);
  // The largest has been moved from by now, but its iterator still marks the place to skip.
  for (auto it = outlines.begin(); it != outlines.end(); ++it)
    if (it != largest)
      rest.push_back(std::move(*it));
  return rest;
}
