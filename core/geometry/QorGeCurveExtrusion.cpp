// QorGeCurveExtrusion.cpp - faces, hits and projections of curve extrusions.
#include "QorGeCurveExtrusion.h"

#include <algorithm>
#include <cmath>

#include "KyGeCubicSplineCurve3d.h"
#include "KyGeInterval.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGeRay3d.h"
#include "KyGiData.h"
#include "QorDbAccessUtils.h"
#include "QorGeCurveSampling.h"
#include "QorGeTolerance.h"
#include "QorStreamKymo.h"

// Checks that a path and a vector can sweep a surface, then answers hits and projections in two
// ways. Line hits, point projections and drawing run over flat faces, which faces() builds from
// path samples when first asked and keeps until set or assignment replaces the path. Membership
// tests and exact line projection work on the path itself, after moving the input along the
// extrusion into the base plane. projectCurve picks the exact route for straight curves where it
// can and otherwise projects samples point by point. The setters funnel into set, the one place
// where a new path is accepted.
struct QorGeCurveExtrusion::Data {
  // Owned copy, null until a set has succeeded; the methods that work on the path test for that
  // first.
  std::unique_ptr<KyGeCurve3d> path;
  KyGeVector3d extrusion;
  std::vector<KyGeBoundedPlane> faces;
  // Tells an unbuilt cache from a built one; faces() clears it after sampling the path.
  bool facesStale = true;
};

namespace {

// Multiplies the line's direction to get a second point on it; projectCurve only needs the two
// points apart to compare directions.
constexpr double kSecondPointDistance = 10.0;

bool isStraight(const KyGeCurve3d& curve)
{
  return curve.isKindOf(KyGe::kLinearEnt3d);
}

const KyGeLinearEnt3d& asLinear(const KyGeCurve3d& curve)
{
  return static_cast<const KyGeLinearEnt3d&>(curve);
}

double facetDeviation()
{
  // The facet limit comes back from the same call and is dropped here, as getSamplePoints is given
  // the deviation alone.
  double deviation = 0.0;
  int maxFacets = 0;
  qorGetWorkingFacetSettings(deviation, maxFacets);
  return deviation;
}

/// The plane spanned at the line by its direction and the other direction;
/// false when they are parallel.
bool planeAlong(const KyGeLinearEnt3d& line, const KyGeVector3d& other, KyGePlane& plane)
{
  return plane.set(line.pointOnLine(), line.direction(), other) == Kymo::eOk;
}

/// The vector taken onto the plane along a direction.
KyGeVector3d projectedAlong(const KyGeVector3d& vector, const KyGePlane& plane,
                            const KyGeVector3d& along)
{
  // A vector has no position, so it is laid off from a point of the plane and both ends are
  // projected; their difference is the projected vector. On the xy plane, (1,0,3) taken along
  // (1,0,1) gives (-2,0,0). A vector parallel to the direction gives zero, which callers test for.
  const KyGePoint3d origin = plane.pointOnPlane();
  return (origin + vector).project(plane, along) - origin.project(plane, along);
}

/// A spline through three or more distinct points, a segment through two.
std::unique_ptr<KyGeCurve3d> curveThrough(std::vector<KyGePoint3d> points)
{
  // Samples that land on one spot (a curve along the direction) would make
  // a spline of no length.
  points.erase(std::unique(points.begin(), points.end(),
                           [](const auto& a, const auto& b) { return a.isEqualTo(b); }),
               points.end());
  if (points.size() == 2)
    return std::make_unique<KyGeLineSeg3d>(points[0], points[1]);
  // Fewer than two distinct points make no curve; the null reaches projectCurve's caller as a
  // miss.
  if (points.size() < 2)
    return nullptr;
  // The first and last chords serve as end tangents, so the spline leaves and arrives in the
  // direction of the samples.
  const std::size_t n = points.size();
  return std::make_unique<KyGeCubicSplineCurve3d>(points, points[1] - points[0],
                                                  points[n - 1] - points[n - 2]);
}

} // namespace

// Each constructor comes through here or allocates Data itself, so mData is not null in any
// method. The copy operations suppress implicit moves, which means a moved-from object keeps its
// Data too.
QorGeCurveExtrusion::QorGeCurveExtrusion() : mData(std::make_unique<Data>()) {}

QorGeCurveExtrusion::QorGeCurveExtrusion(const QorGeCurveExtrusion& other)
    : mData(std::make_unique<Data>())
{
  *this = other;
}

QorGeCurveExtrusion& QorGeCurveExtrusion::operator=(const QorGeCurveExtrusion& other)
{
  if (this == &other)
    return *this;
  // The curve is cloned so that the two values can be transformed independently. The face cache
  // and its flag travel with it and stay consistent with the copied path.
  mData->path = other.mData->path ? other.mData->path->copy() : nullptr;
  mData->extrusion = other.mData->extrusion;
  mData->faces = other.mData->faces;
  mData->facesStale = other.mData->facesStale;
  return *this;
}

QorGeCurveExtrusion::QorGeCurveExtrusion(const KyGeCurve3d& path, const KyGeVector3d& extrusion)
    : QorGeCurveExtrusion()
{
  // The setter's status is replaced by eInvalidInput, and what is thrown is the status value
  // itself, so a handler has to catch Kymo::ErrorStatus.
  if (set(path, extrusion) != Kymo::eOk)
    throw Kymo::eInvalidInput;
}

QorGeCurveExtrusion::QorGeCurveExtrusion(const KyGeCurve3d& path, double height)
    : QorGeCurveExtrusion()
{
  if (setWithHeight(path, height) != Kymo::eOk)
    throw Kymo::eInvalidInput;
}

QorGeCurveExtrusion::QorGeCurveExtrusion(const KyGeCurve2d& path, const KyGeVector3d& extrusion)
    : QorGeCurveExtrusion()
{
  if (set2d(path, extrusion) != Kymo::eOk)
    throw Kymo::eInvalidInput;
}

QorGeCurveExtrusion::QorGeCurveExtrusion(const KyGeCurve2d& path, double height)
    : QorGeCurveExtrusion()
{
  if (set2dWithHeight(path, height) != Kymo::eOk)
    throw Kymo::eInvalidInput;
}

// Defined here because unique_ptr needs the complete Data type to delete it, and the header only
// declares it.
QorGeCurveExtrusion::~QorGeCurveExtrusion() = default;

Kymo::ErrorStatus QorGeCurveExtrusion::set(const KyGeCurve3d& path, const KyGeVector3d& extrusion)
{
  KyGePlane plane;
  // A sweep of no length is no surface.
  if (extrusion.isZeroLength() || !path.isPlanar(plane))
    return Kymo::eWrongObjectType;
  // A straight path lies in many planes, and isPlanar reports just one of them. For a path along x
  // swept along z that plane could be xz, whose normal is perpendicular to z, so the facing test
  // alone could refuse a good wall. The second test accepts straight paths by direction instead.
  const bool facing = !plane.normal().isPerpendicularTo(extrusion);
  const bool across = isStraight(path) && !asLinear(path).direction().isParallelTo(extrusion);
  if (!facing && !across)
    return Kymo::eWrongObjectType;
  // Nothing is written before both checks have passed, so a refusal keeps the old surface and its
  // faces.
  mData->path = path.copy();
  mData->extrusion = extrusion;
  mData->facesStale = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCurveExtrusion::setWithHeight(const KyGeCurve3d& path, double height)
{
  KyGePlane plane;
  if (!path.isPlanar(plane))
    return Kymo::eWrongObjectType;
  // The normal is made unit length first, so height is a true distance; a negative one sweeps to
  // the other side, and zero is refused by set as a vector of no length.
  return set(path, plane.normal().normal() * height);
}

Kymo::ErrorStatus QorGeCurveExtrusion::set2d(const KyGeCurve2d& path, const KyGeVector3d& extrusion)
{
  if (extrusion.isPerpendicularTo(KyGeVector3d::kZAxis))
    return Kymo::eWrongObjectType;
  const auto lifted = qorCurve2dTo3d(path);
  if (!lifted)
    return Kymo::eWrongObjectType;
  return set(*lifted, extrusion);
}

Kymo::ErrorStatus QorGeCurveExtrusion::set2dWithHeight(const KyGeCurve2d& path, double height)
{
  return set2d(path, KyGeVector3d(0, 0, height));
}

const KyGeCurve3d* QorGeCurveExtrusion::path() const
{
  return mData->path.get();
}

const KyGeVector3d& QorGeCurveExtrusion::extrusion() const
{
  return mData->extrusion;
}

bool QorGeCurveExtrusion::isClosed() const
{
  return mData->path && mData->path->isClosed();
}

bool QorGeCurveExtrusion::hasBasePlane(KyGePlane& plane) const
{
  const KyGeCurve3d* p = path();
  if (!p || extrusion().isZeroLength())
    return false;
  // A curved path fixes its own plane. For a straight one the plane is chosen from the line and
  // the vector perpendicular to both line and extrusion, so its normal is the extrusion's part
  // across the line. For a line along x and extrusion (1,0,2) that is the xy plane. The extrusion
  // therefore pierces the plane, which projecting along it requires.
  if (!isStraight(*p))
    return p->isPlanar(plane);
  const KyGeLinearEnt3d& line = asLinear(*p);
  return planeAlong(line, extrusion().crossProduct(line.direction()), plane);
}

void QorGeCurveExtrusion::getBasePlane(KyGePlane& plane) const
{
  KyGePlane base;
  // Goes through a local plane so that the caller's plane is written only on success.
  if (hasBasePlane(base))
    plane = base;
}

KyGePlane QorGeCurveExtrusion::basePlane() const
{
  KyGePlane plane;
  getBasePlane(plane);
  return plane;
}

bool QorGeCurveExtrusion::isOn(const KyGePoint3d& point, const KyGeTol& tol) const
{
  KyGePlane base;
  if (!hasBasePlane(base))
    return false;
  return path()->isOn(point.project(base, extrusion()), tol);
}

const std::vector<KyGeBoundedPlane>& QorGeCurveExtrusion::faces() const
{
  Data& d = *mData;
  // Without a path or sweep the flag stays set, so the faces are built once a valid path arrives.
  // The method is const but fills the cache through mData.
  if (!d.facesStale || !d.path || d.extrusion.isZeroLength())
    return d.faces;
  d.faces.clear();
  std::vector<KyGePoint3d> points;
  d.path->getSamplePoints(facetDeviation(), points);
  // Each chord between neighbouring samples spans a face with the whole extrusion: 5 samples give
  // 4 faces, in path order. Starting at 1 also copes with an empty sample list.
  for (std::size_t i = 1; i < points.size(); ++i)
    d.faces.emplace_back(points[i - 1], points[i] - points[i - 1], d.extrusion);
  d.facesStale = false;
  return d.faces;
}

bool QorGeCurveExtrusion::isFlat(KyGeBoundedPlane* face) const
{
  // Only a bounded segment counts; a ray or an unbounded line is straight but not flat here.
  const bool flat = path() && path()->isKindOf(KyGe::kLineSeg3d);
  if (flat && face && !faces().empty())
    *face = faces().front();
  return flat;
}

bool QorGeCurveExtrusion::intersectWith(const KyGeLinearEnt3d& line,
                                        std::vector<KyGePoint3d>& points) const
{
  bool hit = false;
  for (const KyGeBoundedPlane& face : faces()) {
    KyGePoint3d point;
    if (!face.intersectWith(line, point))
      continue;
    // Set before the duplicate test: a line through the edge shared by two faces yields one point,
    // and a point already in the caller's list still counts as a hit.
    hit = true;
    if (std::none_of(points.begin(), points.end(),
                     [&](const KyGePoint3d& p) { return p.isEqualTo(point); }))
      points.push_back(point);
  }
  return hit;
}

bool QorGeCurveExtrusion::projectPoint(const KyGePoint3d& point, const KyGeVector3d& direction,
                                       KyGePoint3d& onSurface) const
{
  std::vector<KyGePoint3d> hits;
  if (direction.isZeroLength() || !intersectWith(KyGeRay3d(point, direction), hits))
    return false;
  // The list started empty, so a true result from intersectWith means it holds at least one point
  // and the minimum can be dereferenced. Using a ray rather than a line leaves out hits behind the
  // point.
  onSurface = *std::min_element(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
    return point.distanceTo(a) < point.distanceTo(b);
  });
  return true;
}

std::unique_ptr<KyGeCurve3d> QorGeCurveExtrusion::projectCurve(const KyGeCurve3d& curve,
                                                               const KyGeVector3d& direction) const
{
  KyGePlane base;
  if (!hasBasePlane(base) || direction.isZeroLength())
    return nullptr;
  if (isStraight(curve)) {
    const KyGeLinearEnt3d& line = asLinear(curve);
    const KyGePoint3d p0 = line.pointOnLine();
    const KyGePoint3d q0 = p0.orthoProject(base);
    const KyGePoint3d q1 = (p0 + line.direction() * kSecondPointDistance).orthoProject(base);
    // Zero when the direction is parallel to the extrusion; the exact route could not draw its
    // clipping lines then.
    const KyGeVector3d along = projectedAlong(direction, base, extrusion());
    // A line that runs along the projection direction hits the surface in a
    // single line or not at all: sample it instead.
    if (!along.isZeroLength() && !KyGeLine3d(q0, along).isOn(q1))
      return projectLineExactly(curve, direction);
  }
  // Reached by curved input and by the straight lines excluded above. A null from the exact route
  // is final and does not fall back to this one.
  return projectBySamples(curve, direction);
}

std::unique_ptr<KyGeCurve3d>
QorGeCurveExtrusion::projectLineExactly(const KyGeCurve3d& line,
                                        const KyGeVector3d& direction) const
{
  const KyGePlane base = basePlane();
  KyGeMatrix3d toBase;
  toBase.setToProjection(base, extrusion());
  const auto flat = line.copy();
  const KyGeVector3d along = projectedAlong(direction, base, extrusion());
  if (flat->transformBy(toBase) != Kymo::eOk || !isStraight(*flat) || along.isZeroLength())
    return nullptr;
  // Clip the path between the lines along the projected direction through
  // the flat line's ends; a ray clips only at its start.
  KyGeInterval range;
  path()->getInterval(range);
  double lower = range.lowerBound(), upper = range.upperBound();
  const auto paramsAcross = [&](const KyGePoint3d& end) {
    std::vector<KyGePoint3d> hits;
    std::vector<double> params;
    path()->intersectWith(KyGeLine3d(end, along), hits);
    for (const KyGePoint3d& hit : hits)
      params.push_back(path()->paramOf(hit));
    return params;
  };
  // The start is needed again for the crossing test below, so an unbounded line, which has no
  // start point, supplies any point on it.
  KyGePoint3d start = asLinear(*flat).pointOnLine(), end;
  if (flat->hasStartPoint(start)) {
    const auto params = paramsAcross(start);
    if (!params.empty())
      lower = *std::min_element(params.begin(), params.end());
  }
  if (flat->isKindOf(KyGe::kLineSeg3d) && flat->hasEndPoint(end)) {
    const auto params = paramsAcross(end);
    if (!params.empty())
      upper = *std::max_element(params.begin(), params.end());
  }
  auto piece = path()->copy();
  // An input line running against the path gives lower > upper. With hits at 7 for its start and 3
  // for its end, the path is cut to 3..7 and then reversed, so that the result runs the same way
  // as the input.
  if (std::abs(upper - lower) > 1e-12 &&
      piece->setInterval(KyGeInterval(std::min(lower, upper), std::max(lower, upper))) != Kymo::eOk)
    return nullptr;
  if (lower > upper)
    piece->reverseParam();
  // Lines through the ends that miss the path clip nothing: a curve beside
  // the surface would come back as the whole path. The piece must lie
  // across from the flat line.
  KyGeInterval kept;
  piece->getInterval(kept);
  // Example: a path from x = 0 to 10, seen along y, and a flat line from x = 20 to 25. Neither end
  // line hits, the whole path is kept, its middle at x = 5 falls outside the flat line, and the
  // result is null.
  const KyGePoint3d middle = piece->evalPoint((kept.lowerBound() + kept.upperBound()) / 2);
  KyGePoint3d across;
  if (!KyGeLine3d(middle, along)
           .intersectWith(KyGeLine3d(start, asLinear(*flat).direction()), across) ||
      !flat->isOn(across))
    return nullptr;
  // The line sweeps out this plane as it moves along the direction. Sliding the piece along the
  // extrusion keeps it on the swept surface, so where it meets this plane is the projection
  // sought.
  KyGePlane target;
  if (!planeAlong(asLinear(line), direction, target))
    return nullptr;
  KyGeMatrix3d onto;
  onto.setToProjection(target, extrusion());
  if (isStraight(*piece) && piece->transformBy(onto) == Kymo::eOk)
    return piece;
  // Arcs don't survive an oblique projection: carry their samples over.
  std::vector<KyGePoint3d> points;
  piece->getSamplePoints(facetDeviation(), points);
  for (KyGePoint3d& p : points)
    p.transformBy(onto);
  return curveThrough(points);
}

std::unique_ptr<KyGeCurve3d>
QorGeCurveExtrusion::projectBySamples(const KyGeCurve3d& curve, const KyGeVector3d& direction) const
{
  std::vector<KyGePoint3d> samples;
  // A straight curve needs samples along its length because its projection on a curved surface
  // bends. The facet count is that of a half turn on a circle whose circumference is the line's
  // length; a count of 4 gives 6 points, both ends included.
  if (isStraight(curve)) {
    KyGeInterval range;
    curve.getInterval(range);
    if (!range.isBounded())
      return nullptr;
    double deviation = 0.0;
    int maxFacets = 0;
    qorGetWorkingFacetSettings(deviation, maxFacets);
    const double t0 = range.lowerBound(), t1 = range.upperBound();
    const double length = curve.length(t0, t1);
    const int n = qorCountArcFacets(deviation, length / qorTwoPi, qorPi, maxFacets);
    for (int i = 0; i <= n + 1; ++i)
      samples.push_back(curve.evalPoint(t0 + (t1 - t0) * i / (n + 1)));
  } else {
    curve.getSamplePoints(facetDeviation(), samples);
  }
  std::vector<KyGePoint3d> hits;
  // A sample whose ray misses the faces is left out, and curveThrough joins the ones that remain.
  for (const KyGePoint3d& sample : samples) {
    KyGePoint3d hit;
    if (projectPoint(sample, direction, hit))
      hits.push_back(hit);
  }
  return curveThrough(hits);
}

Kymo::ErrorStatus QorGeCurveExtrusion::transformBy(const KyGeMatrix3d& matrix)
{
  Data& d = *mData;
  if (!d.path)
    return Kymo::eOk;
  // The path goes first because it can refuse the matrix; returning here leaves the extrusion and
  // faces matching the unchanged path.
  if (auto es = d.path->transformBy(matrix); es != Kymo::eOk)
    return es;
  d.extrusion.transformBy(matrix);
  // Built faces are carried along rather than sampled again, and the stale flag is left alone:
  // stale faces are rebuilt from the moved path anyway.
  for (KyGeBoundedPlane& face : d.faces)
    face.transformBy(matrix);
  return Kymo::eOk;
}

void QorGeCurveExtrusion::draw(QorStreamKymo& stream) const
{
  static constexpr std::uint8_t kAllVisible[4] = {kKyGiVisible, kKyGiVisible, kKyGiVisible,
                                                  kKyGiVisible};
  for (const KyGeBoundedPlane& face : faces()) {
    KyGePoint3d o;
    KyGeVector3d u, v;
    face.getCoordSystem(o, u, v);
    // The corners go round the face, chord side first and extrusion side second, so that the
    // outline does not cross itself.
    const KyGePoint3d corners[4] = {o, o + u, o + u + v, o + v};
    stream.polygonWithEdges(corners, kAllVisible, 4);
  }
}
