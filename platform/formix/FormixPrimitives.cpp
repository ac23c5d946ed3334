// FormixPrimitives.cpp - the primitive solids: boxes, cylinders, cones,
// spheres, pyramids and extrusions of polygons with arcs.
#include "FormixBody.h"
#include "FormixBodyBuilder.h"
#include "FormixErrors.h"
#include "FormixOutline.h"
#include "FormixSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <span>
#include <unordered_map>
#include <vector>

namespace Formix {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
/// Above these a facet count is a caller's mistake, not a finer solid.
constexpr int kMaxApprox = 1 << 16;
constexpr int kMaxSphereApprox = 1024;

void checkFinite(const Point3d& p)
{
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    throwError(eBadInput);
}

void checkFinite(const Vector3d& v)
{
  checkFinite(Point3d(v.x, v.y, v.z));
}

void checkApprox(int approx, int max)
{
  if (approx < 3)
    throwError(eApproximationMustBeAtLeastFour);
  if (approx > max)
    throwError(eBadInput);
}

/// A point of a facet ring: angle steps of 2 pi / approx from startDir.
Point3d ringPoint(const Point3d& centre, const Vector3d& startDir, const Vector3d& side,
                  double radius, int k, int approx)
{
  const double phi = kTwoPi * k / approx;
  return centre + (startDir * std::cos(phi) + side * std::sin(phi)) * radius;
}

/// A closed ring of points (or a single apex point) with the curve of each
/// edge from point i to point i + 1.
struct Ring {
  std::vector<Point3d> points;
  std::vector<Curve*> curves;
};

/// One outline point of an input polygon and what its outgoing edge lies on.
struct OutlinePoint {
  Point3d point;
  const PolygonVertexData* data;
};

/// The equal circles of several arcs share one surface and one curve per cap.
bool sameCircle(const Circle3d& a, const Circle3d& b)
{
  return a.centre.isEqual(b.centre) && std::fabs(a.radius - b.radius) <= gEpsAbs &&
         a.normal.isParallel(b.normal);
}

} // namespace

/// Builds the shells of the primitives inside a body it fills.
class ShellBuilder {
public:
  explicit ShellBuilder(Body& body) : mBody(body) {}

  Surface* surface(std::unique_ptr<Surface> s) { return mBody.addSurface(std::move(s)); }
  Curve* curve(std::unique_ptr<Curve> c) { return mBody.addCurve(std::move(c)); }
  Vertex* vertex(const Point3d& p) { return mBody.addVertex(p); }
  Face* face(const std::vector<Vertex*>& loop, Surface* s, const std::vector<Curve*>& curves = {})
  {
    Face* f = mBody.addFace(loop, curves);
    f->setSurface(s);
    return f;
  }
  void finish() { mBody.finishSolid(); }
  /// Room in the lists for so many parts. The parts themselves still come
  /// in blocks the heap carves from memory freed before: one block for all
  /// would be mapped afresh, a page fault a page, each time.
  void reserve(std::size_t vertices, std::size_t edges, std::size_t faces)
  {
    mBody.mVertices.reserve(vertices);
    mBody.mEdges.reserve(edges);
    mBody.mFaces.reserve(faces);
  }
  /// A face looping over the vertices, the other way round when reversed,
  /// with its plane; its edges, in loop order, are appended to edges.
  Face* face(std::span<Vertex* const> loop, Surface* s, std::span<Curve* const> curves,
             bool reversed, std::vector<Edge*>& edges)
  {
    const std::size_t first = mBody.mEdges.size();
    Face* f = mBody.addFace(loop, curves);
    if (reversed)
      BodyBuilder::reverseLoop(*f);
    f->setSurface(s);
    Body::computePlane(*f);
    edges.insert(edges.end(), mBody.mEdges.begin() + static_cast<std::ptrdiff_t>(first),
                 mBody.mEdges.end());
    return f;
  }
  /// The lists of a shell whose edges the caller paired.
  void finishPaired() { mBody.relink(); }
  const std::vector<Face*>& faces() const { return mBody.mFaces; }
  Body& body() { return mBody; }

  /// Caps on rings of more than one point and one side face per edge, each
  /// lying on its side surface; either ring may be a single apex.
  void loft(const Ring& bottom, const Ring& top, const std::vector<Surface*>& sides)
  {
    const std::vector<Vertex*> b = ringVertices(bottom);
    const std::vector<Vertex*> t = ringVertices(top);
    const std::size_t n = std::max(b.size(), t.size());
    if (b.size() > 1)
      face(b, nullptr, bottom.curves);
    if (t.size() > 1) {
      // The top runs the other way round, so its edges meet the sides' halves.
      std::vector<Vertex*> loop(t.rbegin(), t.rend());
      std::vector<Curve*> curves;
      for (std::size_t i = 0; i < n; ++i)
        curves.push_back(top.curves.empty() ? nullptr : top.curves[(2 * n - 2 - i) % n]);
      face(loop, nullptr, curves);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      std::vector<Vertex*> loop;
      std::vector<Curve*> curves;
      if (b.size() > 1) {
        loop = {b[j], b[i]};
        curves = {bottom.curves.empty() ? nullptr : bottom.curves[i], nullptr};
      } else {
        loop = {b[0]};
        curves = {nullptr};
      }
      if (t.size() > 1) {
        loop.insert(loop.end(), {t[i], t[j]});
        curves.insert(curves.end(), {top.curves.empty() ? nullptr : top.curves[i], nullptr});
      } else {
        loop.push_back(t[0]);
        curves.push_back(nullptr);
      }
      face(loop, sides.empty() ? nullptr : sides[i], curves);
    }
  }

private:
  std::vector<Vertex*> ringVertices(const Ring& ring)
  {
    std::vector<Vertex*> vs;
    for (const Point3d& p : ring.points)
      vs.push_back(vertex(p));
    return vs;
  }

  Body& mBody;
};

namespace {

/// Drops repeated points; a dropped point's outgoing edge data moves to the
/// point kept in its place, except at the closing point, whose edge vanishes.
std::vector<OutlinePoint> cleanOutline(const Point3d* points, const PolygonVertexData* const* data,
                                       int count)
{
  if (!points)
    throwError(ePolygonPointerIsNull);
  if (count < 1)
    throwError(eBadPolygon);
  std::vector<OutlinePoint> out;
  for (int i = 0; i < count; ++i) {
    checkFinite(points[i]);
    const PolygonVertexData* d = data ? data[i] : nullptr;
    if (!out.empty() && out.back().point.isEqual(points[i]))
      out.back().data = d;
    else
      out.push_back({points[i], d});
  }
  if (out.size() > 1 && out.back().point.isEqual(out.front().point))
    out.pop_back();
  return out;
}

} // namespace

void appendArc(const Point3d& a, const Point3d& b, const PolygonVertexData& arc,
               std::vector<Point3d>& out)
{
  const Circle3d& c = arc.circle();
  checkFinite(c.centre);
  checkFinite(c.normal);
  if (!(c.radius > 0.0) || !std::isfinite(c.radius))
    throwError(eRadiusMustBePositive);
  checkApprox(arc.approx(), kMaxApprox);
  if (c.normal.isNull())
    throwError(eNullNormalVector);
  const Vector3d n = c.normal.unit();
  const Vector3d ua = a - c.centre, ub = b - c.centre;
  const double ha = ua % n, hb = ub % n;
  const Vector3d ra = ua - n * ha, rb = ub - n * hb;
  const double la = ra.length(), lb = rb.length();
  if (la <= gEpsAbs || lb <= gEpsAbs)
    throwError(eBadArcCenter);
  double sweep = std::atan2(ra.cross(rb) % n, ra % rb);
  if (a.isEqual(b) || sweep <= 0.0)
    sweep += kTwoPi;
  const int steps = std::max(1, static_cast<int>(std::ceil(arc.approx() * sweep / kTwoPi - 1e-9)));
  const Vector3d x = ra / la, y = n.cross(x);
  for (int k = 1; k < steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    const double phi = sweep * f;
    const double r = la + (lb - la) * f;
    out.push_back(c.centre + n * (ha + (hb - ha) * f) +
                  (x * std::cos(phi) + y * std::sin(phi)) * r);
  }
}

Outline expandOutline(const Point3d* points, const PolygonVertexData* const* data, int count,
                      const Vector3d* normal, bool checkPlanar)
{
  if (normal) {
    checkFinite(*normal);
    if (normal->isNull())
      throwError(eNullNormalVector);
  }
  const std::vector<OutlinePoint> raw = cleanOutline(points, data, count);
  Outline o;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const OutlinePoint& p = raw[i];
    const std::size_t before = o.points.size();
    o.points.push_back(p.point);
    if (p.data && p.data->type() == PolygonVertexData::kArc)
      appendArc(p.point, raw[(i + 1) % raw.size()].point, *p.data, o.points);
    else if (p.data && p.data->type() != PolygonVertexData::kCurvePoint)
      throwError(eBadInput);
    o.sources.insert(o.sources.end(), o.points.size() - before, p.data);
  }
  if (o.points.size() < 3)
    throwError(eBadPolygon);
  Vector3d newell, sum;
  double extent = 0.0;
  for (std::size_t i = 0; i < o.points.size(); ++i) {
    const Point3d& a = o.points[i];
    const Point3d& b = o.points[(i + 1) % o.points.size()];
    newell += (a - o.points[0]).cross(b - o.points[0]);
    sum += a.asVector();
    extent = std::max(extent, a.dist(o.points[0]));
  }
  // Collinear points leave no area: relative to the size, not absolute.
  if (!(newell.length() > 1e-12 * extent * extent))
    throwError(eBadPolygon);
  const Vector3d n = newell.unit();
  if (normal && std::fabs(n % normal->unit()) < 1e-9)
    throwError(ePolygonNormalNotPerpendicularToPolygonPlane);
  o.plane.normal = n;
  o.plane.d = -(n % (sum / static_cast<double>(o.points.size())));
  const double tol = std::max(gEpsAbs, 1e-12 * extent);
  for (const Point3d& p : o.points)
    if (checkPlanar && std::fabs(o.plane.dist(p)) > tol)
      throwError(eNonPlanarPolygon);
  return o;
}

namespace {

/// What a run of edges from one vertex record lies on.
struct SourceShape {
  Surface* surface = nullptr;
  Curve* bottom = nullptr;
  Curve* top = nullptr;
};

/// The shapes made so far, found by their record or, for arcs, by their
/// circle: an outline of many arcs must not compare each with all before it.
class SourceShapes {
public:
  SourceShape* find(const PolygonVertexData* src)
  {
    if (const auto it = mByRecord.find(src); it != mByRecord.end())
      return &mShapes[it->second];
    if (src->type() != PolygonVertexData::kArc)
      return nullptr;
    // Equal circles have centres within the tolerance, so along x too.
    const Circle3d& c = src->circle();
    const double reach = std::sqrt(gEpsAbsSqrd);
    std::size_t first = mShapes.size();
    for (auto it = mArcsByX.lower_bound(c.centre.x - reach);
         it != mArcsByX.end() && it->first <= c.centre.x + reach; ++it)
      if (it->second < first && sameCircle(mRecords[it->second]->circle(), c))
        first = it->second;
    return first < mShapes.size() ? &mShapes[first] : nullptr;
  }
  SourceShape& add(const PolygonVertexData* src, const SourceShape& shape)
  {
    mByRecord.emplace(src, mShapes.size());
    if (src->type() == PolygonVertexData::kArc)
      mArcsByX.emplace(src->circle().centre.x, mShapes.size());
    mRecords.push_back(src);
    return mShapes.emplace_back(shape);
  }

private:
  std::vector<SourceShape> mShapes;
  std::vector<const PolygonVertexData*> mRecords;
  std::unordered_map<const PolygonVertexData*, std::size_t> mByRecord;
  std::multimap<double, std::size_t> mArcsByX;
};

/// Surfaces and cap curves for every edge of the outline: equal circles share
/// them, as do all edges of one kind-4 record. makeSurface answers the side
/// surface of an arc (given the index of its first edge), or null when the
/// sides are not a surface of revolution.
template <class MakeSurface>
void shapeSides(ShellBuilder& build, const Outline& o, const Vector3d& shift, bool topCap,
                MakeSurface makeSurface, Ring& bottom, Ring& top, std::vector<Surface*>& sides)
{
  SourceShapes shapes;
  for (std::size_t i = 0; i < o.sources.size(); ++i) {
    const PolygonVertexData* src = o.sources[i];
    if (!src) {
      bottom.curves.push_back(nullptr);
      top.curves.push_back(nullptr);
      sides.push_back(nullptr);
      continue;
    }
    SourceShape* found = shapes.find(src);
    if (!found) {
      SourceShape shape;
      if (src->type() == PolygonVertexData::kArc) {
        const Circle3d& c = src->circle();
        Circle3d onTop = c;
        onTop.centre = c.centre + shift;
        shape.bottom = build.curve(std::make_unique<Curve>(c));
        shape.top = topCap ? build.curve(std::make_unique<Curve>(onTop)) : nullptr;
        std::unique_ptr<Surface> s = makeSurface(*src, i);
        shape.surface = build.surface(s ? std::move(s) : std::make_unique<UnspecifiedSurface>());
      } else {
        shape.bottom = build.curve(std::make_unique<Curve>());
        shape.top = topCap ? build.curve(std::make_unique<Curve>()) : nullptr;
        shape.surface = build.surface(std::make_unique<UnspecifiedSurface>());
      }
      found = &shapes.add(src, shape);
    }
    bottom.curves.push_back(found->bottom);
    top.curves.push_back(found->top);
    sides.push_back(found->surface);
  }
  bottom.points = o.points;
  if (!topCap)
    top.curves.clear();
}

/// Start direction of an arc's facets, the first of them at index i: from
/// its centre towards the arc start.
Vector3d arcStartDir(const Outline& o, const PolygonVertexData& src, std::size_t i)
{
  const Vector3d n = src.circle().normal.unit();
  const Vector3d r = o.points[i] - src.circle().centre;
  return (r - n * (r % n)).unit();
}

} // namespace

Body Body::box(const Point3d& corner, const Vector3d& size)
{
  checkFinite(corner);
  checkFinite(size);
  if (size.x == 0.0 || size.y == 0.0 || size.z == 0.0)
    throwError(eBoxSizesMustNotBeZero);
  const Point3d far = corner + size;
  const Point3d lo(std::min(corner.x, far.x), std::min(corner.y, far.y), std::min(corner.z, far.z));
  const Point3d hi(std::max(corner.x, far.x), std::max(corner.y, far.y), std::max(corner.z, far.z));
  Ring bottom, top;
  bottom.points = {lo, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
  for (const Point3d& p : bottom.points)
    top.points.push_back({p.x, p.y, hi.z});
  Body body;
  ShellBuilder build(body);
  build.loft(bottom, top, {});
  build.finish();
  return body;
}

Body Body::cylinder(const Line3d& axis, double radius, int approx)
{
  return cone(axis, radius, radius, approx);
}

Body Body::cone(const Line3d& axis, double baseRadius, double topRadius, int approx)
{
  checkFinite(axis.point);
  checkFinite(axis.vector);
  if (!axis.isValid())
    throwError(eBadAxis);
  if (!std::isfinite(baseRadius) || !std::isfinite(topRadius))
    throwError(eBadInput);
  if (baseRadius < 0.0 || topRadius < 0.0)
    throwError(eRadiusMustBeNonNegative);
  if (baseRadius == 0.0 && topRadius == 0.0)
    throwError(eRadiusMustBePositive);
  checkApprox(approx, kMaxApprox);

  const Vector3d dir = axis.vector.unit();
  const Vector3d start = axis.vector.perpend();
  const Vector3d side = dir.cross(start);
  const Point3d topCentre = axis.point + axis.vector;
  Body body;
  ShellBuilder build(body);
  const double height = axis.vector.length();
  Surface* surface =
      baseRadius == topRadius
          ? build.surface(std::make_unique<CylinderSurface>(axis, start, baseRadius, approx))
          : build.surface(std::make_unique<ConeSurface>(axis, start, baseRadius,
                                                        (topRadius - baseRadius) / height, approx));
  auto ring = [&](const Point3d& centre, double radius) {
    Ring r;
    if (radius == 0.0) {
      r.points = {centre};
      return r;
    }
    Curve* circle = build.curve(std::make_unique<Curve>(Circle3d(centre, dir, radius)));
    for (int k = 0; k < approx; ++k) {
      r.points.push_back(ringPoint(centre, start, side, radius, k, approx));
      r.curves.push_back(circle);
    }
    return r;
  };
  const Ring bottom = ring(axis.point, baseRadius);
  const Ring top = ring(topCentre, topRadius);
  build.loft(bottom, top, std::vector<Surface*>(approx, surface));
  build.finish();
  return body;
}

Body Body::sphere(const Point3d& centre, double radius, int approx)
{
  checkFinite(centre);
  if (!(radius > 0.0) || !std::isfinite(radius))
    throwError(eRadiusMustBePositive);
  checkApprox(approx, kMaxSphereApprox);
  const int bands = std::max(2, approx / 2);
  Body body;
  ShellBuilder build(body);
  Surface* surface = build.surface(std::make_unique<SphereSurface>(
      Line3d(centre, Vector3d::kZDir * radius), Vector3d::kXDir, radius, approx));
  // Rings from the north pole down; each pole is a ring of one vertex.
  std::vector<std::vector<Vertex*>> rings;
  rings.push_back({build.vertex(centre + Vector3d::kZDir * radius)});
  for (int j = 1; j < bands; ++j) {
    const double theta = std::numbers::pi * j / bands;
    const Point3d c = centre + Vector3d::kZDir * (radius * std::cos(theta));
    std::vector<Vertex*> ring;
    for (int k = 0; k < approx; ++k)
      ring.push_back(build.vertex(
          ringPoint(c, Vector3d::kXDir, Vector3d::kYDir, radius * std::sin(theta), k, approx)));
    rings.push_back(std::move(ring));
  }
  rings.push_back({build.vertex(centre - Vector3d::kZDir * radius)});
  for (std::size_t j = 0; j + 1 < rings.size(); ++j) {
    const auto& a = rings[j];
    const auto& b = rings[j + 1];
    for (int k = 0; k < approx; ++k) {
      const int l = (k + 1) % approx;
      if (a.size() == 1)
        build.face({a[0], b[k], b[l]}, surface);
      else if (b.size() == 1)
        build.face({a[k], b[0], a[l]}, surface);
      else
        build.face({a[k], b[k], b[l], a[l]}, surface);
    }
  }
  build.finish();
  return body;
}

Body Body::pyramid(const Point3d* points, const PolygonVertexData* const* data, int count,
                   const Vector3d& normal, const Point3d& apex)
{
  checkFinite(apex);
  const Outline o = expandOutline(points, data, count, &normal);
  if (std::fabs(o.plane.dist(apex)) <= gEpsAbs)
    throwError(eApexMustNotLieInPolygon);
  Body body;
  ShellBuilder build(body);
  Ring bottom, top;
  std::vector<Surface*> sides;
  // The sides of an arc make a cone only when the apex stands on its axis.
  shapeSides(
      build, o, Vector3d::kNull, false,
      [&](const PolygonVertexData& src, std::size_t first) -> std::unique_ptr<Surface> {
        const Circle3d& c = src.circle();
        const Line3d axis(c.centre, apex);
        if (!axis.isValid() || !apex.isEqual(Line3d(c.centre, c.normal).project(apex)))
          return nullptr;
        return std::make_unique<ConeSurface>(axis, arcStartDir(o, src, first), c.radius,
                                             -c.radius / axis.vector.length(), src.approx());
      },
      bottom, top, sides);
  top.points = {apex};
  build.loft(bottom, top, sides);
  build.finish();
  return body;
}

Body Body::extrusion(const Point3d* points, const PolygonVertexData* const* data, int count,
                     const Vector3d& normal, const Vector3d& extrusion)
{
  checkFinite(extrusion);
  if (extrusion.isNull())
    throwError(eNullVector);
  const Outline o = expandOutline(points, data, count, &normal);
  if (std::fabs(o.plane.normal % extrusion.unit()) < 1e-9)
    throwError(eExtrusionVectorMustNotBeParallelToPolygon);
  Body body;
  ShellBuilder build(body);
  Ring bottom, top;
  std::vector<Surface*> sides;
  // An oblique sweep of a circle is elliptic: smooth, but no cylinder.
  shapeSides(
      build, o, extrusion, true,
      [&](const PolygonVertexData& src, std::size_t first) -> std::unique_ptr<Surface> {
        const Circle3d& c = src.circle();
        if (!c.normal.isParallel(extrusion))
          return nullptr;
        return std::make_unique<CylinderSurface>(
            Line3d(c.centre, extrusion), arcStartDir(o, src, first), c.radius, src.approx());
      },
      bottom, top, sides);
  for (const Point3d& p : bottom.points)
    top.points.push_back(p + extrusion);
  build.loft(bottom, top, sides);
  build.finish();
  return body;
}

namespace {

/// The surface a profile edge sweeps about the axis (unit direction u):
/// edges of one arc or curve record share theirs, a straight edge along the
/// axis sweeps a cylinder, one square to it a plane (none), any other a cone.
class RevolvedSurfaces {
public:
  RevolvedSurfaces(ShellBuilder& build, const Line3d& axis) : mBuild(build), mAxis(axis)
  {
    mU = axis.vector.unit();
  }
  Surface* of(const Point3d& a, const Point3d& b, const PolygonVertexData* src, int approx)
  {
    if (src) {
      Surface*& shared = mShared[src];
      if (!shared)
        shared = mBuild.surface(curved(*src, approx));
      return shared;
    }
    const Vector3d d = b - a;
    const Point3d foot = mAxis.project(a);
    const double ra = a.dist(foot), rb = b.dist(mAxis.project(b));
    const double along = d % mU;
    if (std::fabs(along) <= gEpsAbs)
      return nullptr;
    const Vector3d start = ra > gEpsAbs ? (a - foot) / ra : (b - mAxis.project(b)) / rb;
    const Line3d axis(foot, mU);
    if (std::fabs(rb - ra) <= gEpsAbs)
      return mBuild.surface(std::make_unique<CylinderSurface>(axis, start, ra, approx));
    return mBuild.surface(
        std::make_unique<ConeSurface>(axis, start, ra, (rb - ra) / along, approx));
  }

private:
  std::unique_ptr<Surface> curved(const PolygonVertexData& src, int approx) const
  {
    if (src.type() != PolygonVertexData::kArc)
      return std::make_unique<UnspecifiedSurface>();
    const Circle3d& c = src.circle();
    const Point3d foot = mAxis.project(c.centre);
    const double off = c.centre.dist(foot);
    if (off <= gEpsAbs)
      return std::make_unique<SphereSurface>(Line3d(foot, mU), mU.perpend(), c.radius, approx);
    return std::make_unique<TorusSurface>(Line3d(foot, mU), (c.centre - foot) / off, off, c.radius,
                                          approx, src.approx());
  }

  ShellBuilder& mBuild;
  Line3d mAxis;
  Vector3d mU;
  std::unordered_map<const PolygonVertexData*, Surface*> mShared;
};

/// The vertices of a revolution, ring after ring of each outline point, and
/// each point's circle (none on the axis).
struct RevolvedGrid {
  std::size_t points, steps, rings;
  std::vector<Vertex*> at;
  std::vector<Curve*> circles;
  Vertex* vertex(std::size_t point, std::size_t ring) const { return at[point * rings + ring]; }
};

/// A facet's loop: from the point's vertex at step k round to the next
/// point's, its edges' curves, and which of the four sides (along the point's
/// ring, along the profile at the next step, along the next point's ring,
/// back along the profile) each edge is. A side between two vertices on the
/// axis vanishes.
struct FacetLoop {
  std::array<Vertex*, 4> vertices;
  std::array<Curve*, 4> curves;
  std::array<int, 4> sides;
  std::size_t size = 0;
};

FacetLoop facetLoop(const RevolvedGrid& grid, std::size_t strip, std::size_t k)
{
  const std::size_t i = strip, j = (strip + 1) % grid.points, l = (k + 1) % grid.rings;
  const std::array<Vertex*, 4> corners{grid.vertex(i, k), grid.vertex(i, l), grid.vertex(j, l),
                                       grid.vertex(j, k)};
  const std::array<Curve*, 4> curves{grid.circles[i], nullptr, grid.circles[j], nullptr};
  FacetLoop loop;
  for (int c = 0; c < 4; ++c) {
    if (loop.size && loop.vertices[loop.size - 1] == corners[c]) {
      // The side into this corner vanished: the edge before runs on along the next.
      loop.sides[loop.size - 1] = c;
      continue;
    }
    if (loop.size && loop.vertices[0] == corners[c])
      continue;
    loop.vertices[loop.size] = corners[c];
    loop.curves[loop.size] = curves[c];
    loop.sides[loop.size++] = c;
  }
  return loop;
}

/// Six times the volume Body::signedVolume would give the facets and ends
/// made as their loops run, in the same order of sums: whether the shell so
/// made faces inward is known before any face is made.
double sixVolume(const RevolvedGrid& grid, std::size_t strips,
                 const std::vector<std::vector<Vertex*>>& ends)
{
  const Point3d& ref = grid.at.front()->point();
  double six = 0.0;
  auto add = [&](std::span<Vertex* const> loop) {
    const Vector3d a = loop.front()->point() - ref;
    for (std::size_t m = 0; m < loop.size(); ++m)
      six += a % (loop[m]->point() - ref).cross(loop[(m + 1) % loop.size()]->point() - ref);
  };
  for (std::size_t s = 0; s < strips; ++s)
    for (std::size_t k = 0; k < grid.steps; ++k) {
      const FacetLoop f = facetLoop(grid, s, k);
      add(std::span(f.vertices.data(), f.size));
    }
  for (const auto& end : ends)
    add(end);
  return six;
}

/// Neighbouring faces of one plane and data, to be merged into one face the
/// way Body::mergeCoplanarEntities groups them, found as faces are paired.
class PlanarGroups {
public:
  explicit PlanarGroups(std::size_t faces) : mRoot(faces)
  {
    std::iota(mRoot.begin(), mRoot.end(), 0);
  }
  /// Pairs edge a of face fa with edge b of face fb.
  void pair(Edge* a, std::size_t fa, Edge* b, std::size_t fb)
  {
    a->setPartner(b);
    if (!BodyBuilder::mergeable(*a->face(), *b->face()))
      return;
    const std::size_t ra = find(fa), rb = find(fb);
    mRoot[std::max(ra, rb)] = std::min(ra, rb);
    mMerging = mMerging || ra != rb;
  }
  /// The groups of more than one face in order of their first face, each in
  /// the order of the faces.
  std::vector<std::vector<Face*>> groups(const std::vector<Face*>& faces)
  {
    std::vector<std::vector<Face*>> out;
    if (!mMerging)
      return out;
    std::vector<std::size_t> size(mRoot.size(), 0), slot(mRoot.size(), 0);
    for (std::size_t i = 0; i < mRoot.size(); ++i)
      ++size[find(i)];
    for (std::size_t i = 0; i < mRoot.size(); ++i) {
      const std::size_t r = find(i);
      if (size[r] < 2)
        continue;
      if (r == i) {
        slot[r] = out.size();
        out.emplace_back();
      }
      out[slot[r]].push_back(faces[i]);
    }
    return out;
  }

private:
  std::size_t find(std::size_t i)
  {
    while (mRoot[i] != i)
      i = mRoot[i] = mRoot[mRoot[i]];
    return i;
  }
  std::vector<std::size_t> mRoot;
  bool mMerging = false;
};

/// The facets of each strip (the sweep of the outline edge from point s) and,
/// for a partial turn, both ends, their edges paired as they are made; each
/// loop runs the way that faces the shell outward, and faces in one plane
/// become one. With endpoints the first and last points lie on the axis.
void buildRevolvedFaces(ShellBuilder& build, const RevolvedGrid& grid,
                        const std::vector<Surface*>& stripSurfaces, bool partial, bool endpoints)
{
  const std::size_t strips = stripSurfaces.size(), steps = grid.steps, n = grid.points;
  // The profile closes the start, and turned round the end.
  std::vector<std::vector<Vertex*>> ends;
  if (partial) {
    ends.resize(2);
    for (std::size_t i = 0; i < n; ++i) {
      ends[0].push_back(grid.vertex(i, 0));
      ends[1].push_back(grid.vertex(n - 1 - i, steps));
    }
  }
  const bool reversed = sixVolume(grid, strips, ends) < 0.0;
  PlanarGroups planar(strips * steps + ends.size());
  std::vector<Edge*> edges;
  auto makeFace = [&](std::span<Vertex* const> loop, Surface* surface,
                      std::span<Curve* const> curves) {
    edges.clear();
    build.face(loop, surface, curves, reversed, edges);
  };
  // The side of each face (with its number) that a later face pairs with.
  using Open = std::pair<Edge*, std::size_t>;
  std::vector<Open> firstRing(steps), lastRing(steps), starts(strips), finals(strips);
  for (std::size_t s = 0; s < strips; ++s) {
    Open first{}, along{};
    for (std::size_t k = 0; k < steps; ++k) {
      const FacetLoop f = facetLoop(grid, s, k);
      const std::size_t at = s * steps + k;
      makeFace(std::span(f.vertices.data(), f.size), stripSurfaces[s],
               std::span(f.curves.data(), f.size));
      std::array<Edge*, 4> side{};
      for (std::size_t m = 0; m < f.size; ++m)
        side[f.sides[m]] = edges[m];
      if (k == 0)
        first = {side[3], at};
      else
        planar.pair(side[3], at, along.first, along.second);
      along = {side[1], at};
      if (s == 0)
        firstRing[k] = {side[0], at};
      else if (side[0])
        planar.pair(side[0], at, lastRing[k].first, lastRing[k].second);
      lastRing[k] = {side[2], at};
    }
    if (partial) {
      starts[s] = first;
      finals[s] = along;
    } else
      planar.pair(along.first, along.second, first.first, first.second);
  }
  if (!endpoints)
    for (std::size_t k = 0; k < steps; ++k)
      planar.pair(lastRing[k].first, lastRing[k].second, firstRing[k].first, firstRing[k].second);
  if (partial) {
    const std::size_t start = strips * steps, end = start + 1;
    makeFace(ends[0], nullptr, {});
    const std::vector<Edge*> startEdges = edges;
    for (std::size_t m = 0; m < strips; ++m)
      planar.pair(startEdges[m], start, starts[m].first, starts[m].second);
    makeFace(ends[1], nullptr, {});
    for (std::size_t m = 0; m < strips; ++m) {
      const Open& final = finals[endpoints ? n - 2 - m : (2 * n - 2 - m) % n];
      planar.pair(edges[m], end, final.first, final.second);
    }
    if (endpoints)
      planar.pair(edges[n - 1], end, startEdges[n - 1], start);
  }
  if (auto groups = planar.groups(build.faces()); !groups.empty())
    BodyBuilder(build.body()).mergeInPlace(groups);
  else
    build.finishPaired();
}

/// Sweeps the outline about the axis by angle (a full turn from 2 pi on) in
/// facets of approx to the turn. With endpoints the first and last outline
/// points lie on the axis and the edge between them is not swept.
Body revolve(const Outline& o, const Line3d& axis, double angle, int approx, bool endpoints)
{
  if (!std::isfinite(angle) || angle == 0.0)
    throwError(eAngleMustNotBeZero);
  checkApprox(approx, kMaxApprox);
  const Vector3d u = axis.vector.unit();
  if (std::fabs(o.plane.normal % u) > 1e-9 || std::fabs(o.plane.dist(axis.point)) > gEpsAbs)
    throwError(eAxisOfRevolutionMustLieInPolygonPlane);
  // Every point off the axis must lie on one side of it, strictly.
  const std::size_t n = o.points.size();
  const Vector3d side = o.plane.normal.cross(u);
  bool below = false, above = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (endpoints && (i == 0 || i + 1 == n))
      continue;
    const double s = (o.points[i] - axis.point) % side;
    below = below || !(s > 0.0);
    above = above || !(s < 0.0);
  }
  if (below && above)
    throwError(eAxisOfRevolutionIntersectsPolygon);
  const bool full = std::fabs(angle) >= kTwoPi - 1e-12;
  const int steps =
      full ? approx
           : std::max(1, static_cast<int>(std::ceil(approx * std::fabs(angle) / kTwoPi - 1e-9)));
  const double step = (full ? kTwoPi : angle) / steps;
  const int rings = full ? steps : steps + 1;

  const std::size_t strips = endpoints ? n - 1 : n;
  Body body;
  ShellBuilder build(body);
  build.reserve(n * rings, 4 * strips * steps + (full ? 0 : 2 * n),
                strips * steps + (full ? 0 : 2));
  const Line3d line(axis.point, u);
  std::vector<Transf3d> turns;
  for (int k = 0; k < rings; ++k)
    turns.push_back(Transf3d::rotation(line, step * k));
  // Vertices of every point at every step; points on the axis stay one.
  RevolvedGrid grid{n, static_cast<std::size_t>(steps), static_cast<std::size_t>(rings), {}, {}};
  for (std::size_t i = 0; i < n; ++i) {
    const bool onAxis = endpoints && (i == 0 || i + 1 == n);
    const Point3d& p = o.points[i];
    for (int k = 0; k < rings; ++k)
      grid.at.push_back(onAxis && k > 0 ? grid.at[i * grid.rings] : build.vertex(turns[k] * p));
    grid.circles.push_back(
        onAxis ? nullptr
               : build.curve(std::make_unique<Curve>(
                     Circle3d(line.project(p), step > 0.0 ? u : -u, p.dist(line.project(p))))));
  }
  RevolvedSurfaces surfaces(build, line);
  std::vector<Surface*> stripSurfaces;
  for (std::size_t i = 0; i < strips; ++i)
    stripSurfaces.push_back(surfaces.of(o.points[i], o.points[(i + 1) % n], o.sources[i], approx));
  buildRevolvedFaces(build, grid, stripSurfaces, !full, endpoints);
  return body;
}
} // namespace

Body Body::axisRevolution(const Point3d* points, const PolygonVertexData* const* data, int count,
                          const Vector3d& normal, const Line3d& axis, double angle, int approx)
{
  checkFinite(axis.point);
  checkFinite(axis.vector);
  if (!axis.isValid())
    throwError(eBadAxis);
  return revolve(expandOutline(points, data, count, &normal), axis, angle, approx, false);
}

Body Body::endpointRevolution(const Point3d* points, const PolygonVertexData* const* data,
                              int count, const Vector3d& normal, double angle, int approx)
{
  if (data && count > 0 && data[count - 1] && data[count - 1]->type() == PolygonVertexData::kArc)
    throwError(eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution);
  const Outline o = expandOutline(points, data, count, &normal);
  const Line3d axis(o.points.front(), o.points.back());
  if (!axis.isValid())
    throwError(eBadAxis);
  return revolve(o, axis, angle, approx, true);
}

} // namespace Formix
