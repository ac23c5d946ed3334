// FormixSweep.cpp - profiles swept along paths: the section is carried along
// each straight piece of the path, turned at every corner by the path's turn
// and cut there by the plane halving the corner, and morphed from the start
// profile into the end profile over the path's length.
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
#include <tuple>

namespace Formix {

namespace {

/// Below this sine two directions count as parallel.
constexpr double kParallel = 1e-9;

bool isFinite(const Point3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

/// The loop of a body's one face: its points and the curve of each edge.
struct Profile {
  std::vector<Point3d> points;
  std::vector<const Curve*> curves;
  Plane plane;
};

Profile profileOf(const Body& body)
{
  if (body.faceCount() != 1)
    throwError(eBodyProfileMustContainExactlyOneFace);
  const Face& face = *body.faceList();
  Profile p;
  p.plane = face.plane();
  forLoop(face, [&](const Edge& e) {
    // A hole hangs on the loop by a bridge, an edge partnered inside the face.
    if (e.partner() && e.partner()->face() == &face)
      throwError(eBadInput);
    p.points.push_back(e.point());
    p.curves.push_back(e.curve());
  });
  if (p.points.size() < 3)
    throwError(eFaceMustHaveAtLeastThreeEdges);
  return p;
}

/// The path with its arcs faceted; sources[i] is the record segment i came
/// from. A closed path's last segment runs back to its first point.
struct Path {
  std::vector<Point3d> points;
  std::vector<const PolygonVertexData*> sources;
  bool closed;
  std::size_t segments() const { return closed ? points.size() : points.size() - 1; }
  const Point3d& end(std::size_t segment) const { return points[(segment + 1) % points.size()]; }
};

Path pathOf(const Point3d* points, const PolygonVertexData* const* data, int count, bool closed)
{
  if (!points)
    throwError(ePathPolygonPointerIsNull);
  if (count < 2)
    throwError(eBadPath);
  // Repeated points go; a dropped point's record passes to the one kept.
  std::vector<std::pair<Point3d, const PolygonVertexData*>> raw;
  for (int i = 0; i < count; ++i) {
    if (!isFinite(points[i]))
      throwError(eBadInput);
    const PolygonVertexData* d = data ? data[i] : nullptr;
    if (d && d->type() != PolygonVertexData::kArc && d->type() != PolygonVertexData::kCurvePoint)
      throwError(eBadInput);
    if (!raw.empty() && raw.back().first.isEqual(points[i]))
      raw.back().second = d;
    else
      raw.emplace_back(points[i], d);
  }
  if (closed && raw.size() > 1 && raw.back().first.isEqual(raw.front().first))
    raw.pop_back();
  if (raw.size() < (closed ? 3u : 2u))
    throwError(eBadPath);
  Path path{{}, {}, closed};
  const std::size_t segments = closed ? raw.size() : raw.size() - 1;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::size_t before = path.points.size();
    path.points.push_back(raw[i].first);
    const PolygonVertexData* d = raw[i].second;
    if (i < segments && d && d->type() == PolygonVertexData::kArc)
      appendArc(raw[i].first, raw[(i + 1) % raw.size()].first, *d, path.points);
    if (i < segments)
      path.sources.insert(path.sources.end(), path.points.size() - before, d);
  }
  return path;
}

/// The rotation turning unit vector a into unit vector b about their
/// common normal; a path turning right back throws eBadPath.
Transf3d turn(const Vector3d& a, const Vector3d& b)
{
  const Vector3d axis = a.cross(b);
  const double s = axis.length(), c = a % b;
  if (s <= kParallel && c < 0.0)
    throwError(eBadPath);
  if (s <= kParallel)
    return {};
  return Transf3d::rotation(Line3d(Point3d::kNull, axis), std::atan2(s, c));
}

/// Pairs of start and end profile indices that run round both loops once,
/// each step moving on by one along either or both.
std::vector<std::pair<int, int>> tracksOf(const MorphingMap& map, int nStart, int nEnd)
{
  std::vector<std::pair<int, int>> tracks;
  if (map.isNull()) {
    if (nStart != nEnd)
      throwError(eProfileFacesMustHaveTheSameNumberOfEdges);
    for (int k = 0; k < nStart; ++k)
      tracks.emplace_back(k, k);
    return tracks;
  }
  for (const MorphingMap::Entry& e : map.entries()) {
    if (e.from < 0 || e.to < 0)
      throwError(eNegativeIndexInMorphingMap);
    if (e.from >= nStart || e.to >= nEnd)
      throwError(eBadMorphingMap);
    tracks.emplace_back(e.from, e.to);
  }
  int startSteps = 0, endSteps = 0;
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    const auto& [a, b] = tracks[k];
    const auto& [na, nb] = tracks[(k + 1) % tracks.size()];
    const int da = (na - a + nStart) % nStart, db = (nb - b + nEnd) % nEnd;
    if (da > 1 || db > 1 || da + db == 0)
      throwError(eBadMorphingMap);
    startSteps += da;
    endSteps += db;
  }
  if (startSteps != nStart || endSteps != nEnd)
    throwError(eBadMorphingMap);
  return tracks;
}

/// Everything the sweep builds from: stations along the path, one point per
/// track at each, and which profile vertex a cap station's point is.
class Sweep {
public:
  Sweep(const Profile& start, const Profile* end, const Path& path, const Point3d& fixed,
        double scale, double twist, const std::vector<std::pair<int, int>>& tracks)
      : mPath(path)
  {
    const std::size_t n = path.segments();
    for (std::size_t i = 0; i < n; ++i)
      mDirs.push_back((path.end(i) - path.points[i]).unit());
    mFrames.push_back(Transf3d());
    for (std::size_t i = 1; i < n; ++i)
      mFrames.push_back(turn(mDirs[i - 1], mDirs[i]) * mFrames.back());
    if (path.closed && !isIdentity(turn(mDirs.back(), mDirs.front()) * mFrames.back()))
      throwError(eBodyCannotBeClosed);
    std::vector<double> along{0.0};
    for (std::size_t i = 0; i < n; ++i)
      along.push_back(along.back() + path.points[i].dist(path.end(i)));
    const Point3d& first = path.points.front();
    const Point3d& last = path.points.back();
    const Transf3d back = mFrames.back().inverse();
    const Vector3d centre = fixed - first;
    const Line3d spin(Point3d::kNull + centre, mDirs.front());
    const std::size_t stations = path.closed ? n : n + 1;
    mPoints.resize(stations);
    for (std::size_t i = 0; i < stations; ++i) {
      const double u = along[i] / along.back();
      const Transf3d shape = Transf3d::rotation(spin, twist * u) *
                             Transf3d::scaling(1.0 + (scale - 1.0) * u, 1.0 + (scale - 1.0) * u,
                                               1.0 + (scale - 1.0) * u, Point3d::kNull + centre);
      for (const auto& [a, b] : tracks) {
        const Vector3d from = start.points[a] - first;
        const Vector3d to = end ? back * (end->points[b] - last) : from;
        const Point3d q = shape * (Point3d::kNull + from * (1.0 - u) + to * u);
        mPoints[i].push_back(place(i, q.asVector()));
      }
    }
  }

  std::size_t stations() const { return mPoints.size(); }
  std::size_t segments() const { return mPath.segments(); }
  const Point3d& point(std::size_t station, std::size_t track) const
  {
    return mPoints[station][track];
  }
  const Vector3d& dir(std::size_t segment) const { return mDirs[segment]; }

private:
  static bool isIdentity(const Transf3d& t)
  {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        if (std::fabs(t(r, c) - (r == c ? 1.0 : 0.0)) > 1e-9)
          return false;
    return true;
  }

  /// The section point with offset q (in the first segment's frame) at a
  /// station: on an open path's end stations as it stands, at a corner cut
  /// by the plane halving it along the piece that arrives there.
  Point3d place(std::size_t station, const Vector3d& q) const
  {
    const std::size_t n = mPath.segments();
    const bool corner = mPath.closed || (station > 0 && station < n);
    if (!corner)
      return mPath.points[station == 0 ? 0 : n] + mFrames[station == 0 ? 0 : n - 1] * q;
    const std::size_t in = (station + n - 1) % n;
    const Vector3d v = mFrames[in] * q;
    const Vector3d& d = mDirs[in];
    const Vector3d m = d + mDirs[station % n];
    return mPath.points[station] + v - d * ((v % m) / (d % m));
  }

  const Path& mPath;
  std::vector<Vector3d> mDirs;
  std::vector<Transf3d> mFrames;
  std::vector<std::vector<Point3d>> mPoints;
};

/// What sides sharing a surface have in common: the profile curve (or the
/// band) they sweep and the path record (or the segment) they follow.
using SurfaceKey = std::tuple<const void*, std::size_t, const void*, std::size_t>;

} // namespace

Body Body::extrusionAlongPath(const Body& startProfile, const Body& endProfile, const Point3d* path,
                              const PolygonVertexData* const* pathData, int count, bool closed,
                              bool checkIntersections, const Point3d& fixedPoint, double scale,
                              double twist, const MorphingMap& map)
{
  const Profile start = profileOf(startProfile);
  const bool hasEnd = !endProfile.isNull();
  const Profile end = hasEnd ? profileOf(endProfile) : start;
  if (!(scale > 0.0) || !std::isfinite(scale))
    throwError(eScaleFactorMustBePositive);
  if (!std::isfinite(twist) || !isFinite(fixedPoint))
    throwError(eBadInput);
  if (closed && hasEnd)
    throwError(eEndProfileNotAllowedWhenPathIsClosed);
  if (closed && scale != 1.0)
    throwError(eScaleFactorNotAllowedWhenPathIsClosed);
  if (closed && twist != 0.0)
    throwError(eTwistAngleNotAllowedWhenPathIsClosed);
  if (closed && !map.isNull())
    throwError(eMorphingMustBeIdentityWhenPathIsClosed);
  if (!hasEnd && !map.isNull())
    throwError(eMorphingMapRequiresEndProfile);
  const Path p = pathOf(path, pathData, count, closed);
  const auto tracks =
      tracksOf(map, static_cast<int>(start.points.size()), static_cast<int>(end.points.size()));

  // Tolerances follow the size of the input.
  double size = 0.0;
  for (const Point3d& q : p.points)
    size = std::max(size, q.dist(p.points.front()));
  for (const Point3d& q : start.points)
    size = std::max(size, q.dist(p.points.front()));
  const double tol = std::max(gEpsAbs, 1e-9 * size);
  const Vector3d firstDir = (p.end(0) - p.points.front()).unit();
  const Vector3d lastDir = (p.points.back() - p.points[p.points.size() - 2]).unit();
  if (std::fabs(start.plane.dist(p.points.front())) > tol)
    throwError(eFirstPathPointMustLieInStartProfilePlane);
  if (std::fabs(start.plane.normal % firstDir) < kParallel)
    throwError(eStartProfileIsParallelWithFirstPathSegment);
  if (hasEnd && std::fabs(end.plane.dist(p.points.back())) > tol)
    throwError(eLastPathPointMustLieInEndProfilePlane);
  if (hasEnd && std::fabs(end.plane.normal % lastDir) < kParallel)
    throwError(eEndProfileIsParallelWithLastPathSegment);
  if (hasEnd && (start.plane.normal % firstDir > 0.0) != (end.plane.normal % lastDir > 0.0))
    throwError(eBadProfileAndPathOrientation);
  const bool fixedGiven = !(fixedPoint == Point3d::kNull);
  if (fixedGiven && std::fabs(start.plane.dist(fixedPoint)) > tol)
    throwError(eFixedPointMustLieInStartProfilePlane);

  const Sweep sweep(start, hasEnd ? &end : nullptr, p, fixedGiven ? fixedPoint : p.points.front(),
                    scale, twist, tracks);
  // A section point running backwards along its piece folds the body over.
  for (std::size_t i = 0; i < sweep.segments(); ++i)
    for (std::size_t k = 0; k < tracks.size(); ++k)
      if ((sweep.point((i + 1) % sweep.stations(), k) - sweep.point(i, k)) % sweep.dir(i) <= tol)
        throwError(eExtrusionBodyLooksSelfIntersecting);

  Body body;
  // Cap stations share one vertex per profile vertex; others have one per track.
  std::vector<Vertex*> startVertices, endVertices(closed ? 0 : end.points.size());
  if (!closed)
    for (const Point3d& q : start.points)
      startVertices.push_back(body.addVertex(q));
  std::vector<std::vector<Vertex*>> at(sweep.stations());
  for (std::size_t i = 0; i < sweep.stations(); ++i)
    for (std::size_t k = 0; k < tracks.size(); ++k) {
      Vertex* v = nullptr;
      if (!closed && i == 0)
        v = startVertices[tracks[k].first];
      else if (!closed && i + 1 == sweep.stations()) {
        Vertex*& cap = endVertices[tracks[k].second];
        v = cap ? cap : cap = body.addVertex(sweep.point(i, k));
      } else
        v = body.addVertex(sweep.point(i, k));
      at[i].push_back(v);
    }

  std::map<SurfaceKey, Surface*> surfaces;
  for (std::size_t i = 0; i < sweep.segments(); ++i) {
    const std::size_t j = (i + 1) % sweep.stations();
    const PolygonVertexData* record = p.sources[i];
    for (std::size_t k = 0; k < tracks.size(); ++k) {
      const std::size_t l = (k + 1) % tracks.size();
      std::vector<Vertex*> loop;
      for (Vertex* v : {at[i][k], at[j][k], at[j][l], at[i][l]})
        if (loop.empty() || (loop.back() != v && loop.front() != v))
          loop.push_back(v);
      const auto [a, b] = tracks[k];
      const Curve* curve = a != tracks[l].first    ? start.curves[a]
                           : b != tracks[l].second ? end.curves[b]
                                                   : nullptr;
      Surface*& surface = surfaces[{curve, curve ? 0 : k + 1, record, record ? 0 : i + 1}];
      Plane plane;
      const bool flat = loop.size() == 3 ||
                        (plane.fromPoints(loop[0]->point(), loop[1]->point(), loop[2]->point()) &&
                         std::fabs(plane.dist(loop[3]->point())) <= tol);
      // Sides along one curve share a surface; so do the two triangles of a twisted side.
      if ((curve || record || !flat) && !surface)
        surface = body.addSurface(std::make_unique<UnspecifiedSurface>());
      if (flat)
        body.addFace(loop)->setSurface(surface);
      else {
        body.addFace(std::array{loop[0], loop[1], loop[2]})->setSurface(surface);
        body.addFace(std::array{loop[0], loop[2], loop[3]})->setSurface(surface);
      }
    }
  }
  if (!closed) {
    body.addFace(startVertices);
    body.addFace(std::vector<Vertex*>(endVertices.rbegin(), endVertices.rend()));
  }
  body.finishSolid();
  body.mergeCoplanarEntities();
  if (checkIntersections && selfIntersects(body))
    throwError(eExtrusionBodyLooksSelfIntersecting);
  return body;
}

} // namespace Formix
