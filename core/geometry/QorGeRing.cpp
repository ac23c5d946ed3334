// QorGeRing.cpp - area, centroid, classification, containment and
// position codes of rings.
#include "QorGeRing.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "FormixValues.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeRay2d.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeExtents.h"
#include "QorGePoints.h"
#include "QorGePolyline2d.h"
#include "QorGeProfileExtrusion.h"
#include "QorGeTolerance.h"
#include "QorModelerDiagnostics.h"

// Measures a ring of line and arc segments, sorts points and other rings as inside or outside it,
// numbers its sides and hands its outline to the modeler. Area and centroid are kept values: their
// getters run updateCache, which recomputes what has been marked stale. A point test goes from
// classifyPoint through classifyBy, which chooses rays, to castRay, which counts crossings, and
// isInsideRing rests on that test. Position codes come from a table indexed by scheme and side,
// adjusted for the ring's direction. Both body builders take their vertices from getFormixPolygon.
KYRX_DEFINE_MEMBERS(QorGeRing, QorGeCompCurve2d, QorGeCompCurve2d::kCurrentVersion,
                    []() -> KyRxObject* { return new QorGeRing; })
QOR_CLASS_INFO(QorGeRing, QorGeCompCurve2d, gQorCoreModule, -1, -1);

namespace {

constexpr double kIntervalTol = 1e-12;
constexpr double kCentroidDeviation = 0.1;
constexpr int kCentroidFacets = 128;
// Bounds the retries in classifyBy, so a point whose rays keep proving ambiguous still gets an
// answer.
constexpr int kMaxRays = 100;
constexpr double kTinyComponent = 1e-8;
constexpr unsigned kAreaLabel = 14109;

// The order matters: these values index the columns of kSchemeCodes.
enum Side { kLeft, kTop, kBottom, kRight };
// Codes of each side per scheme, for a counter-clockwise ring.
constexpr int kSchemeCodes[3][4] = {{3, 6, 7, 2}, {4, 6, 7, 5}, {4, 3, 2, 5}};

// Swaps the codes within the pairs 2-3, 4-5 and 6-7 and leaves other values, such as the
// unassigned 0, alone. Applying it twice restores the code. In each scheme the opposite sides hold
// partner codes, so the swap exchanges left with right and top with bottom.
int partner(int code)
{
  return code >= 2 && code <= 7 ? (code % 2 ? code - 1 : code + 1) : code;
}

bool isCollinearLine(const QorGeSegment2d& s, const KyGeRay2d& ray)
{
  // The kind test must come first, because the static cast does not check that the curve is a
  // line.
  return s.isLine() && static_cast<const KyGeLineSeg2d*>(s.curve())->isColinearTo(ray);
}

} // namespace

// Adds a closing segment from the last point to the first unless the two already coincide within
// tolerance. An empty list gives an empty ring.
QorGeRing::QorGeRing(const std::vector<KyGePoint2d>& points)
{
  addPoints(points);
  if (!points.empty() && !points.back().isEqualTo(points.front()))
    addPoints({points.back(), points.front()});
}

// The base part is refreshed first, since area and centroid are derived from the segments. It is
// const because readers trigger it, so it writes to cached members.
void QorGeRing::updateCache() const
{
  QorGeCompCurve2d::updateCache();
  if (takeStale(kAreaStale))
    mArea = computeArea();
  if (takeStale(kCentroidStale))
    mCentroid = computeCentroid();
}

double QorGeRing::area() const
{
  updateCache();
  return mArea;
}

KyGePoint2d QorGeRing::centroid() const
{
  updateCache();
  return mCentroid;
}

// Signed area, positive for a counter-clockwise ring. The chords are summed by the shoelace
// formula, and each arc then adds the slivers between itself and its chords.
double QorGeRing::computeArea() const
{
  const int n = numSegments();
  if (n == 1) {
    const auto* circle = segmentAt(0)->circularArc();
    // A single segment encloses an area only if it is a full circle; a lone line or open arc gives
    // zero.
    if (!circle || !circle->isClosed())
      return 0.0;
    const double a = qorPi * circle->radius() * circle->radius();
    return circle->isClockWise() ? -a : a;
  }
  double twice = 0.0, arcs = 0.0;
  KyGePoint2d p;
  for (int i = 0; i < n; ++i) {
    const QorGeSegment2d& s = *segmentAt(i);
    if (s.isLine()) {
      // The first segment supplies the starting point; after that p carries the end of the
      // previous chord.
      if (i == 0)
        p = s.startPoint();
      const KyGePoint2d q = s.endPoint();
      twice += p.x * q.y - p.y * q.x;
      p = q;
      continue;
    }
    const auto* arc = s.circularArc();
    if (!arc)
      continue;
    const double r = arc->radius();
    // Cutting the arc into four keeps each piece at a quarter turn or less, so its centre triangle
    // never exceeds its sector and the difference below is the sliver's area.
    const double quarter = (arc->endAng() - arc->startAng()) / 4;
    const double sector = r * r * quarter / 2;
    KyGeInterval interval(kIntervalTol);
    arc->getInterval(interval);
    const double t0 = interval.lowerBound(), h = interval.length() / 4;
    if (i == 0)
      p = arc->evalPoint(t0);
    for (int k = 1; k <= 4; ++k) {
      const KyGePoint2d q = arc->evalPoint(t0 + k * h);
      twice += p.x * q.y - p.y * q.x;
      p = q;
    }
    const double t =
        qorSignedTriangleArea(arc->evalPoint(t0), arc->evalPoint(t0 + h), arc->center());
    // For a counter-clockwise half circle of radius 2, a quarter has sector 1.5708 and triangle
    // 1.4142, so the four slivers add 0.6263. With the 5.6569 under the chords that makes 6.2832,
    // or 2 pi.
    const double between = 4 * (sector - std::abs(t));
    // The sign of t tells on which side of the chord the centre lies: on the left the arc bulges
    // outward from a counter-clockwise ring and adds area, on the right it takes area away.
    arcs += t > 0 ? between : -between;
  }
  return twice / 2 + arcs;
}

// Works on sampled points, so arcs make the result approximate. The polygon is fanned into
// triangles from its first point, and their centroids are averaged with signed areas as weights.
KyGePoint2d QorGeRing::computeCentroid() const
{
  QorGeSampleRequest request;
  KyDbDatabase* working = qorWorkingDatabase();
  request.deviation = working ? qorGetFacetDeviation(working) : kCentroidDeviation;
  request.maximumFacets = kCentroidFacets;
  getSamplePoints(request);
  const auto& p = request.points;
  // Without sample points the previous centroid stays.
  if (p.empty())
    return mCentroid;
  double a2 = 0.0, cx = 0.0, cy = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const KyGePoint2d& a = p[i];
    const KyGePoint2d& b = p[(i + 1) % p.size()];
    a2 += a.x * b.y - b.x * a.y;
    // Twice the signed area of triangle a, b, p[0]. For the square (0,0), (2,0), (2,2), (0,2) the
    // two real triangles weigh 4 each, cx and cy reach 8, and dividing by a2 = 8 gives (1,1).
    const double t = (b.x - a.x) * (p[0].y - a.y) - (b.y - a.y) * (p[0].x - a.x);
    cx += t * (a.x + p[0].x + b.x) / 3;
    cy += t * (b.y + p[0].y + a.y) / 3;
  }
  // The signs cancel in the division, so direction does not matter. A zero area would divide by
  // zero and yields the origin instead.
  return a2 != 0.0 ? KyGePoint2d(cx / a2, cy / a2) : KyGePoint2d();
}

// Takes 1 for clockwise and 0 for counter-clockwise; other values leave the ring as it is and
// still report success.
Kymo::ErrorStatus QorGeRing::setOrientation(int clockwise)
{
  if ((clockwise != 0 && clockwise != 1) || isClockwise() == (clockwise == 1))
    return Kymo::eOk;
  return reverse(false);
}

// Several arcs count as one circle when they share centre and radius within tolerance, for example
// two half circles joined end to end.
bool QorGeRing::isCircle() const
{
  if (numSegments() == 0 || !isClosed())
    return false;
  const auto* first = segmentAt(0)->circularArc();
  if (!first)
    return false;
  const double e = KyGeContext::gTol.equalPoint();
  for (int i = 0; i < numSegments(); ++i) {
    const auto* arc = segmentAt(i)->circularArc();
    if (!arc || std::abs(arc->radius() - first->radius()) > e ||
        arc->center().distanceTo(first->center()) > e)
      return false;
  }
  return true;
}

// The box test spares distant points the segment work. Points on the boundary are settled before
// rays are cast, because a crossing count says nothing reliable about them.
int QorGeRing::classifyPoint(const KyGePoint2d& point) const
{
  if (!extents().overlaps(QorGeExtents2d(point, point)))
    return kOutside;
  bool on = false;
  for (int i = 0; i < numSegments() && !on; ++i)
    on = segmentAt(i)->isOn(point);
  return classifyBy(on, [&](const KyGeVector2d& direction) { return castRay(point, direction); });
}

// The cast returns no value when its ray is ambiguous, and another direction is then tried. The
// caller supplies the cast, so the same retry rule can serve other ways of finding crossings.
int QorGeRing::classifyBy(bool onBoundary, const RayCast& cast) const
{
  if (onBoundary)
    return isClockwise() ? kOnCwBoundary : kOnCcwBoundary;
  // A generator of its own: the same point always gets the same rays, and
  // nobody else's use of the process generator is disturbed.
  std::minstd_rand random(20061);
  KyGeVector2d direction(0.11111, 0.91111);
  for (int rays = 1;; ++rays) {
    if (const auto verdict = cast(direction))
      return *verdict;
    // When the rays run out the point is reported as on a counter-clockwise boundary, whatever the
    // ring's real direction.
    if (rays >= kMaxRays)
      return kOnCcwBoundary;
    double x = static_cast<double>(random() % 10000) - 5000;
    double y = static_cast<double>(random() % 10000) - 5000;
    // A zero component becomes 100, which keeps the random rays from running parallel to an axis,
    // where they would often lie along edges.
    direction = KyGeVector2d(std::abs(x) <= kTinyComponent ? 100 : x,
                             std::abs(y) <= kTinyComponent ? 100 : y);
  }
}

// Decides by parity: from (1,1) in the square (0,0)-(2,2) the first ray leaves through the top
// alone, one crossing, inside; from (1,-1) it meets bottom and top, two crossings, outside. If
// `only` is given, just the segments it lists are examined.
std::optional<int> QorGeRing::castRay(const KyGePoint2d& point, const KyGeVector2d& direction,
                                      const std::vector<int>* only) const
{
  const int n = numSegments();
  const KyGeRay2d ray(point, direction);
  // Starting at a segment off the ray's line keeps a run of collinear segments from being split
  // between the end and the start of the loop. It also guarantees that the backward search further
  // down stops.
  int start = 0;
  while (start < n && isCollinearLine(*segmentAt(start), ray))
    ++start;
  if (start == n)
    return kOutside;
  std::vector<KyGePoint2d> crossings;
  // Refuses a point already recorded. Two segments meeting the ray at a shared vertex give the
  // same point twice, and parity cannot tell a crossing from a graze there, so the caller asks for
  // a new ray.
  const auto add = [&crossings](const KyGePoint2d& p) {
    for (const auto& q : crossings)
      if (q.isEqualTo(p))
        return false;
    crossings.push_back(p);
    return true;
  };
  // True while the segment just passed lies along the ray; the segment that follows then adds no
  // crossing, since the run is counted as a whole.
  bool onRay = isCollinearLine(*segmentAt((start + n - 1) % n), ray);
  const int count = only ? static_cast<int>(only->size()) : n;
  for (int k = 0; k < count; ++k) {
    const int i = only ? (*only)[std::size_t(k)] : (start + k) % n;
    const QorGeSegment2d& s = *segmentAt(i);
    if (s.isLine()) {
      const bool lying = isCollinearLine(s, ray) && s.startPoint().x > point.x;
      if (!lying) {
        KyGePoint2d hit;
        if (!onRay && static_cast<const KyGeLineSeg2d*>(s.curve())->intersectWith(ray, hit) &&
            !add(hit))
          return std::nullopt;
        onRay = false;
      } else if (!onRay) {
        // A run along the ray counts as one crossing, placed at the end of the last segment before
        // the run.
        int back = (i + n - 1) % n;
        while (isCollinearLine(*segmentAt(back), ray))
          back = (back + n - 1) % n;
        if (!add(segmentAt(back)->endPoint()))
          return std::nullopt;
        onRay = true;
      }
      continue;
    }
    const auto* arc = s.circularArc();
    if (!arc)
      continue;
    int count = 0;
    KyGePoint2d q[2];
    if (arc->intersectWith(ray, count, q[0], q[1]) && count > 0 && !onRay) {
      bool touch = false;
      if (count == 1) {
        const KyGeVector2d tangent = s.tangentAt(arc->paramOf(q[0]));
        // A ray that grazes an arc does not change sides, so the point is not counted. At the end
        // of an open arc the neighbour decides whether the ray passes through, so such a point is
        // counted.
        touch =
            tangent.isParallelTo(direction) &&
            (arc->isClosed() || (!q[0].isEqualTo(s.startPoint()) && !q[0].isEqualTo(s.endPoint())));
      }
      for (int c = 0; c < count && !touch; ++c)
        if (!add(q[c]))
          return std::nullopt;
    }
    onRay = false;
  }
  return crossings.size() % 2 ? kInside : kOutside;
}

bool QorGeRing::isInsideRing(const QorGeRing& other) const
{
  return isInsideBy(other.extents(),
                    [&](const KyGePoint2d& point) { return other.classifyPoint(point); });
}

// The first segment midpoint that is not on the other boundary decides for the whole ring, which
// assumes that the rings do not cross. If every midpoint lies on the boundary the answer is true,
// so identical rings are inside each other.
bool QorGeRing::isInsideBy(const QorGeExtents2d& otherExtents,
                           const std::function<int(const KyGePoint2d&)>& classify) const
{
  if (!extents().overlaps(otherExtents))
    return false;
  for (int i = 0; i < numSegments(); ++i) {
    const int code = classify(segmentAt(i)->midPoint());
    if (code == kInside)
      return true;
    if (code == kOutside)
      return false;
  }
  return true;
}

// Finds the smallest rotation at which segment offset + i here has the same kind as segment i of
// the other. Arc, line, line, line against line, arc, line, line gives offset 3. Lengths and radii
// are not compared, and offset is untouched on failure.
bool QorGeRing::matchSegmentKinds(const QorGeRing& other, int& offset) const
{
  const int n = numSegments();
  if (n != other.numSegments() || isClockwise() != other.isClockwise())
    return false;
  const auto kind = [](const QorGeSegment2d& s) {
    return s.isLine() ? 0 : s.circularArc() ? 1 : 2;
  };
  // At least one pass is made, so two empty rings of the same direction match with offset 0.
  for (int k = 0; k < std::max(n, 1); ++k) {
    bool same = true;
    for (int i = 0; i < n && same; ++i)
      same = kind(*segmentAt((k + i) % n)) == kind(*other.segmentAt(i));
    if (same) {
      offset = k;
      return true;
    }
  }
  return false;
}

void QorGeRing::assignPositions(int scheme, bool onlyUnassigned)
{
  KyGePoint2d upperLeft, lowerRight;
  getExtents(upperLeft, lowerRight);
  assignPositionsInBox(upperLeft, lowerRight, scheme, onlyUnassigned);
}

// The box may be given by any two opposite corners. Its diagonals cut it into four triangles, and
// the one holding a segment's midpoint names the side.
void QorGeRing::assignPositionsInBox(const KyGePoint2d& corner, const KyGePoint2d& opposite,
                                     int scheme, bool onlyUnassigned)
{
  const KyGePoint2d lowerLeft(std::min(corner.x, opposite.x), std::min(corner.y, opposite.y));
  const KyGePoint2d upperRight(std::max(corner.x, opposite.x), std::max(corner.y, opposite.y));
  const KyGePoint2d lowerRight(upperRight.x, lowerLeft.y), upperLeft(lowerLeft.x, upperRight.y);
  const bool clockwise = isClockwise();
  for (int i = 0; i < numSegments(); ++i) {
    QorGeSegment2d& s = *segmentAt(i);
    if (onlyUnassigned && s.position() != 0)
      continue;
    const KyGePoint2d m = s.midPoint();
    const bool a = qorSignedTriangleArea(lowerLeft, upperRight, m) > 0;
    const bool b = qorSignedTriangleArea(lowerRight, upperLeft, m) > 0;
    // In a box 4 wide and 2 high the midpoint (2,2) is above the rising diagonal but not below the
    // falling one, so it is top. Scheme 0 gives it 6, or 7 in a clockwise ring.
    const Side side = a && b ? kLeft : a ? kTop : b ? kBottom : kRight;
    // An unknown scheme yields 0, which resets the segment to unassigned.
    int code = scheme >= 0 && scheme <= 2 ? kSchemeCodes[scheme][side] : 0;
    s.setPosition(clockwise ? partner(code) : code);
  }
}

void QorGeRing::replacePosition(int from, int to)
{
  for (int i = 0; i < numSegments(); ++i)
    if (segmentAt(i)->position() == from)
      segmentAt(i)->setPosition(to);
}

// Translates the codes without looking at the geometry. A partner code maps to the partner of the
// new code, so rings of either direction convert correctly; codes foreign to the old scheme stay.
void QorGeRing::convertPositions(int fromScheme, int toScheme)
{
  if (fromScheme == toScheme || fromScheme < 0 || fromScheme > 2 || toScheme < 0 || toScheme > 2)
    return;
  for (int i = 0; i < numSegments(); ++i) {
    QorGeSegment2d& s = *segmentAt(i);
    for (int side = 0; side < 4; ++side) {
      const int from = kSchemeCodes[fromScheme][side], to = kSchemeCodes[toScheme][side];
      if (s.position() == from || s.position() == partner(from)) {
        s.setPosition(s.position() == from ? to : partner(to));
        // Stops the new code from being translated again. From scheme 2 to 0 a left 4 becomes 3,
        // and going on to the top side would turn that 3 into 6.
        break;
      }
    }
  }
}

void QorGeRing::swapPositions()
{
  for (int i = 0; i < numSegments(); ++i)
    segmentAt(i)->setPosition(partner(segmentAt(i)->position()));
}

void QorGeRing::describe(QorDesc& list) const
{
  QorGeCompCurve2d::describe(list);
  char area[64];
  std::snprintf(area, sizeof area, "%f", this->area());
  list.addText(qorCoreLabel(kAreaLabel, "Area"), area);
}

void QorGeRing::dump() const
{
  kyutPrintf("\nQorGeRing:\n is %s\nArea = %f", isClockwise() ? "void" : "non-void", area());
  QorGeCompCurve2d::dump();
}

QorGeFormixPolygon::QorGeFormixPolygon() = default;
QorGeFormixPolygon::~QorGeFormixPolygon() = default;

// The pointers stay owned by the polygon, which must outlive their use. Null entries are kept so
// that indices match those of the points.
std::vector<const Formix::PolygonVertexData*> QorGeFormixPolygon::dataPointers() const
{
  std::vector<const Formix::PolygonVertexData*> pointers;
  for (const auto& d : data)
    pointers.push_back(d.get());
  return pointers;
}

// Appends one vertex per segment and a closing end point, with points and data in step. An arc's
// data sits on the vertex where the arc starts. A ring without segments gives false.
bool QorGeRing::getFormixPolygon(double deviation, int maxFacets, QorGeFormixPolygon& polygon) const
{
  const int n = numSegments();
  if (n == 0)
    return false;
  // A deviation of zero or less asks for the facet settings of the ring's own database, or of the
  // working one if it has none; they replace maxFacets too.
  if (deviation <= 0.0)
    qorGetFacetSettings(database() ? database() : qorWorkingDatabase(), deviation, maxFacets);
  polygon.points.reserve(polygon.points.size() + n + 2);
  polygon.data.reserve(polygon.data.size() + n + 2);
  const auto add = [&](const KyGePoint2d& p, const KyGeCircArc2d* arc) {
    polygon.points.emplace_back(p.x, p.y, 0.0);
    if (!arc) {
      polygon.data.push_back(nullptr);
      return;
    }
    const Formix::Circle3d circle(Formix::Point3d(arc->center().x, arc->center().y, 0.0),
                                  Formix::Vector3d(0, 0, arc->isClockWise() ? -1 : 1),
                                  arc->radius());
    const int approx = qorGeArcFacetCount(deviation, arc->radius(), qorTwoPi, maxFacets);
    polygon.data.push_back(std::make_unique<Formix::PolygonVertexData>(
        Formix::PolygonVertexData::kArc, circle, approx));
  };
  // A full circle is passed as one vertex carrying its arc data, with no closing point.
  if (isCircle()) {
    add(segmentAt(0)->startPoint(), segmentAt(0)->circularArc());
    return true;
  }
  for (int i = 0; i < n; ++i)
    if (segmentAt(i)->curve())
      add(segmentAt(i)->startPoint(), segmentAt(i)->circularArc());
  add(segmentAt(n - 1)->endPoint(), nullptr);
  return true;
}

bool QorGeRing::makeExtrusionBody(Formix::Body& body, const KyGeVector3d& vector, double deviation,
                                  int maxFacets) const
{
  QorGeFormixPolygon polygon;
  if (!getFormixPolygon(deviation, maxFacets, polygon))
    return false;
  const Formix::Vector3d v(vector.x, vector.y, vector.z);
  const auto data = polygon.dataPointers();
  body = Formix::Body::extrusion(polygon.points.data(), data.data(),
                                 static_cast<int>(polygon.points.size()), v, v);
  return true;
}

// Builds the face in the plane z = 0 with its normal along +z. A modeler error is reported and
// turned into false instead of reaching the caller.
bool QorGeRing::makeFormixFace(Formix::Body& body, double deviation, int maxFacets) const
{
  QorGeFormixPolygon polygon;
  if (!getFormixPolygon(deviation, maxFacets, polygon))
    return false;
  const auto data = polygon.dataPointers();
  try {
    // The body owns its faces from their construction on.
    new Formix::Face(&body, polygon.points.data(), data.data(),
                     static_cast<int>(polygon.points.size()), Formix::Vector3d(0, 0, 1), 0, false);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return false;
  }
  return true;
}

std::unique_ptr<QorGeCompCurve2d> QorGeRing::createEmpty() const
{
  return std::make_unique<QorGePolyline2d>();
}

Kymo::ErrorStatus QorGeRing::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeCompCurve2d::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeRing::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // Takes the stored values as they stand, without refreshing the source first. By this point the
  // base part has been copied, even when the cast above fails.
  mCentroid = source->mCentroid;
  mArea = source->mArea;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeRing::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorGeCompCurve2d::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Follows the base fields, the order in which qdfInFields reads them. Area and centroid are not
  // written, as they can be computed from the segments.
  filer->writeInt16(kCurrentVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeRing::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeRing::desc());
  if (auto es = QorGeCompCurve2d::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfSkipLegacyBoolean(filer, version);
  return filer->filerStatus();
}

// File filers are refused before anything is written; for other filers the version follows the
// base fields, matching dxfInFields.
Kymo::ErrorStatus QorGeRing::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorGeCompCurve2d::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorGeRing", kCurrentVersion);
}

Kymo::ErrorStatus QorGeRing::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorGeCompCurve2d::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  return qorDxfInVersion(filer, "QorGeRing", kCurrentVersion, version);
}
