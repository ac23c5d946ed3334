// FormixAnalysis.cpp - questions asked of bodies: point location, segment
// classification and interference through a box tree of the faces, slices,
// shells, convex hulls and sharp edges.
#include "FormixBodyBuilder.h"
#include "FormixErrors.h"
#include "FormixQuery.h"
#include "FormixSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_set>

namespace Formix {

struct Body::Index {
  std::vector<FaceTree::Triangle> triangles;
  std::vector<Face*> faces;
  Interval3d box;
  std::unique_ptr<FaceTree> tree;
};

namespace {

double distToSegmentSqrd(const Point3d& p, const Point3d& a, const Point3d& b)
{
  const Vector3d ab = b - a;
  const double len2 = ab.lengthSqrd();
  const double t = len2 > 0.0 ? std::clamp((p - a) % ab / len2, 0.0, 1.0) : 0.0;
  return p.distSqrd(a + ab * t);
}

/// Point in the face's loop, by crossings in the plane of the two axes the
/// normal is least aligned with; bridges are crossed twice and cancel.
bool insideLoop(const Face& face, const Point3d& p)
{
  const Vector3d& n = face.plane().normal;
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  const int drop = ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2);
  auto uv = [drop](const Point3d& q) {
    return drop == 0 ? std::pair{q.y, q.z} : drop == 1 ? std::pair{q.z, q.x} : std::pair{q.x, q.y};
  };
  // Named copies: older compilers refuse lambdas that capture structured bindings.
  const auto puv = uv(p);
  const double pu = puv.first, pv = puv.second;
  bool inside = false;
  forLoop(face, [&](const Edge& e) {
    const auto [au, av] = uv(e.point());
    const auto [bu, bv] = uv(e.next()->point());
    if ((av > pv) != (bv > pv) && pu < au + (pv - av) * (bu - au) / (bv - av))
      inside = !inside;
  });
  return inside;
}

/// Signed solid angle of the triangle seen from the origin (van Oosterom and Strackee).
double solidAngle(const Vector3d& a, const Vector3d& b, const Vector3d& c)
{
  const double la = a.length(), lb = b.length(), lc = c.length();
  const double num = a % b.cross(c);
  const double den = la * lb * lc + (a % b) * lc + (a % c) * lb + (b % c) * la;
  return 2.0 * std::atan2(num, den);
}

/// The winding number test, for the rare point no ray leaves cleanly: 1
/// inside and 0 outside whatever the shape, at the price of every face.
/// forTriangles(f) calls f(a, b, c) for each triangle of the surface.
template <class ForTriangles> bool windingInside(ForTriangles&& forTriangles, const Point3d& p)
{
  double omega = 0.0;
  forTriangles([&](const Point3d& a, const Point3d& b, const Point3d& c) {
    omega += solidAngle(a - p, b - p, c - p);
  });
  return std::fabs(omega) > 2.0 * std::numbers::pi;
}

} // namespace

const Body::Index& Body::index() const
{
  if (mIndex)
    return *mIndex;
  auto index = std::make_shared<Index>();
  std::vector<int> numbers;
  std::vector<Edge*> edges;
  std::vector<std::array<int, 3>> triangles;
  for (const auto& f : mFaces) {
    for (const auto& t : triangulateLoop(*f, edges, triangles)) {
      index->triangles.push_back(
          {edges[t[0]]->point(), edges[t[1]]->point(), edges[t[2]]->point()});
      numbers.push_back(static_cast<int>(index->faces.size()));
    }
    index->faces.push_back(f);
  }
  index->box = interval();
  index->tree = std::make_unique<FaceTree>(index->triangles, std::move(numbers));
  mIndex = std::move(index);
  return *mIndex;
}

namespace {

/// On an edge or a face of the candidates, found first by its edges; nothing
/// where p lies on none of them.
template <class Faces>
std::optional<Body::Location> onBoundary(const Faces& faces, const Point3d& p, Entity*& entity)
{
  for (Face* f : faces) {
    Edge* first = f->edgeLoop();
    Edge* e = first;
    do {
      if (!e->isBridge() && distToSegmentSqrd(p, e->point(), e->next()->point()) <= gEpsAbsSqrd) {
        entity = e;
        return Body::kOnEdge;
      }
      e = e->next();
    } while (e != first);
  }
  for (Face* f : faces)
    if (std::fabs(f->plane().dist(p)) <= gEpsAbs && insideLoop(*f, p)) {
      entity = f;
      return Body::kOnFace;
    }
  return std::nullopt;
}

} // namespace

Body::Location Body::contains(const Point3d& p, Entity*& entity) const
{
  entity = nullptr;
  const Location out = mNegated ? kInside : kOutside;
  const Location in = mNegated ? kOutside : kInside;
  if (isNull())
    return out;
  const Index& index = this->index();
  if (!index.box.contains(p))
    return out;
  std::vector<Face*> near;
  for (int i : index.tree->facesNear(p, gEpsAbs))
    near.push_back(index.faces[i]);
  if (const std::optional<Location> on = onBoundary(near, p, entity))
    return *on;
  bool certain = false;
  bool inside = index.tree->encloses(p, certain);
  if (!certain)
    inside = windingInside(
        [&](auto&& f) {
          for (const auto& t : index.triangles)
            f(t[0], t[1], t[2]);
        },
        p);
  return inside ? in : out;
}

namespace {

/// The fan triangles of every face of the body, from each face's first point:
/// a fan's signed parts add up to the face whatever its shape.
template <class F> void forFans(const Body& body, F&& f)
{
  const Face* face = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, face = face->next()) {
    const Edge* first = face->edgeLoop();
    for (const Edge* e = first->next(); e->next() != first; e = e->next())
      f(first->point(), e->point(), e->next()->point());
  }
}

/// How often a closed surface winds round p, by the crossings of the ray
/// from p along x with the fans, each counted by the way its triangle faces;
/// nothing where the ray passes too near a side or corner to tell.
std::optional<int> rayWinding(const Body& body, const Point3d& p)
{
  int winding = 0;
  bool certain = true;
  forFans(body, [&](const Point3d& a, const Point3d& b, const Point3d& c) {
    if (!certain || (a.y > p.y && b.y > p.y && c.y > p.y) ||
        (a.y < p.y && b.y < p.y && c.y < p.y) || (a.z > p.z && b.z > p.z && c.z > p.z) ||
        (a.z < p.z && b.z < p.z && c.z < p.z) || (a.x < p.x && b.x < p.x && c.x < p.x))
      return;
    // Which side of each side p lies on, seen along x, against how far the
    // rounding of those products can reach.
    auto side = [&](const Point3d& u, const Point3d& v) {
      return (v.y - u.y) * (p.z - u.z) - (v.z - u.z) * (p.y - u.y);
    };
    const double s[3] = {side(a, b), side(b, c), side(c, a)};
    const double scale = std::max({std::fabs(b.y - a.y) + std::fabs(b.z - a.z),
                                   std::fabs(c.y - b.y) + std::fabs(c.z - b.z),
                                   std::fabs(a.y - c.y) + std::fabs(a.z - c.z)}) *
                         (std::fabs(p.y - a.y) + std::fabs(p.z - a.z) + gEpsAbs);
    const double tol = 1e-9 * scale;
    if (std::fabs(s[0]) <= tol || std::fabs(s[1]) <= tol || std::fabs(s[2]) <= tol) {
      certain = false;
      return;
    }
    if ((s[0] > 0) != (s[1] > 0) || (s[1] > 0) != (s[2] > 0))
      return;
    const Vector3d n = (b - a).cross(c - a);
    const double x = a.x - (n.y * (p.y - a.y) + n.z * (p.z - a.z)) / n.x;
    if (std::fabs(x - p.x) <= gEpsAbs)
      certain = false;
    else if (x > p.x)
      winding += n.x > 0 ? 1 : -1;
  });
  return certain ? std::optional<int>(winding) : std::nullopt;
}

} // namespace

Body::Location locateWithoutIndex(const Body& body, const Point3d& p, Entity*& entity)
{
  entity = nullptr;
  const Body::Location out = body.isNegated() ? Body::kInside : Body::kOutside;
  const Body::Location in = body.isNegated() ? Body::kOutside : Body::kInside;
  // Only faces whose planes pass within the tolerance can hold p on an edge
  // or inside.
  std::vector<Face*> near;
  const Face* f = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, f = f->next())
    if (std::fabs(f->plane().dist(p)) <= gEpsAbs)
      near.push_back(const_cast<Face*>(f));
  if (const std::optional<Body::Location> on = onBoundary(near, p, entity))
    return *on;
  if (const std::optional<int> winding = rayWinding(body, p))
    return *winding != 0 ? in : out;
  return windingInside([&](auto&& f) { forFans(body, f); }, p) ? in : out;
}

int Body::interfere(const Body& other) const
{
  if (mNegated || other.mNegated)
    throwError(eInputBodiesMustNotBeNegated);
  if (isNull() || other.isNull())
    return kNoInterference;
  const Index& a = index();
  const Index& b = other.index();
  if (disjoint(a.box, b.box))
    return kNoInterference;
  // The smaller body's triangles go through the larger body's tree.
  const bool aSmaller = a.triangles.size() <= b.triangles.size();
  const Index& small = aSmaller ? a : b;
  const Index& large = aSmaller ? b : a;
  for (const auto& t : small.triangles)
    if (large.tree->meets(t))
      return kBoundariesMeet;
  // Boundaries apart: either one holds the other whole, or they share nothing.
  Entity* hit = nullptr;
  if (other.contains(mVertices.front()->mPoint, hit) == kInside ||
      contains(other.mVertices.front()->mPoint, hit) == kInside)
    return kOneHoldsTheOther;
  return kNoInterference;
}

void Body::classifyLineSegment(const Point3d& start, const Point3d& end,
                               std::vector<Point3d>& points, std::vector<int>& locations) const
{
  points.clear();
  locations.clear();
  const Vector3d ab = end - start;
  const double length = ab.length();
  std::vector<double> cuts{0.0};
  if (!isNull() && length > gEpsAbs)
    for (double t : index().tree->crossings(start, end))
      // Crossings closer than the tolerance are one.
      if ((t - cuts.back()) * length > gEpsAbs && (1.0 - t) * length > gEpsAbs)
        cuts.push_back(t);
  cuts.push_back(1.0);
  auto locate = [&](const Point3d& p) {
    Entity* hit = nullptr;
    switch (contains(p, hit)) {
    case kInside:
      return kSegmentInside;
    case kOnEdge:
    case kOnFace:
      return kSegmentOnBoundary;
    default:
      return kSegmentOutside;
    }
  };
  points.push_back(start);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const int where = locate(start + ab * ((cuts[i] + cuts[i + 1]) / 2.0));
    // A crossing that changes nothing (a touch) is no cut.
    if (!locations.empty() && locations.back() == where)
      continue;
    if (!locations.empty())
      points.push_back(start + ab * cuts[i]);
    locations.push_back(where);
  }
  points.push_back(end);
}

void Body::slice(const Plane& plane, std::vector<Point3d>& points, std::vector<int>& loops) const
{
  points.clear();
  loops.clear();
  if (isNull())
    return;
  // The part behind the plane, capped by faces in it: the caps are the cut.
  Body cut = positive();
  cut.section(plane);
  for (const auto& f : cut.mFaces) {
    if (!f->plane().isEqual(plane))
      continue;
    const auto rings = f->extractAllLoops();
    for (std::size_t k = 0; k < rings.size(); ++k) {
      // Points where the loop runs on straight (left where faces cut the
      // cap) are no corners of the cut.
      const std::size_t before = points.size();
      const auto& ring = rings[k];
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point3d& p = ring[(i + ring.size() - 1) % ring.size()]->point();
        const Point3d& q = ring[i]->point();
        const Point3d& r = ring[(i + 1) % ring.size()]->point();
        if ((q - p).cross(r - q).length() > gEpsAbs * (r - p).length() || (q - p) % (r - q) < 0.0)
          points.push_back(q);
      }
      const int n = static_cast<int>(points.size() - before);
      loops.push_back(k == 0 ? n : -n);
    }
  }
}

Body Body::extractShell(const Face* face)
{
  if (isNull())
    return Body();
  const std::size_t n = mFaces.size();
  std::size_t start = 0;
  if (face) {
    while (start < n && mFaces[start] != face)
      ++start;
    if (start == n)
      throwError(eBadInput);
  }
  // The faces reached through partners from the start face, by number.
  PointerMap<Face, std::size_t> number(n);
  for (std::size_t i = 0; i < n; ++i)
    number.emplace(mFaces[i], i);
  std::vector<bool> inShell(n, false);
  std::vector<std::size_t> todo{start};
  inShell[start] = true;
  while (!todo.empty()) {
    const std::size_t i = todo.back();
    todo.pop_back();
    forLoop(*mFaces[i], [&](const Edge& e) {
      if (!e.partner())
        return;
      const std::size_t j = *number.find(e.partner()->face());
      if (!inShell[j]) {
        inShell[j] = true;
        todo.push_back(j);
      }
    });
  }
  // Faces keep their order in a copy, so numbers name the same faces there.
  Body shell(*this);
  std::unordered_set<const Face*> others, taken;
  for (std::size_t i = 0; i < n; ++i) {
    if (inShell[i])
      taken.insert(mFaces[i]);
    else
      others.insert(shell.mFaces[i]);
  }
  {
    BodyBuilder build(shell);
    build.removeFaces(others);
    build.finish();
  }
  shell.mNextBody = nullptr;
  shell.setTag(0);
  shell.setFlags(0);
  if (shell.signedVolume() < 0.0) {
    shell.flipOrientation();
    shell.mNegated = !shell.mNegated;
  }
  BodyBuilder build(*this);
  build.removeFaces(taken);
  build.finish();
  // A copy holds the shell's parts alone, not the blocks of the whole body.
  return Body(shell);
}

Body Body::convexHull(const Point3d* points, int count)
{
  if (!points || count < 0)
    throwError(ePointerIsNull);
  std::vector<Point3d> corners;
  std::vector<std::array<int, 3>> triangles;
  Formix::convexHull(std::vector<Point3d>(points, points + count), corners, triangles);
  Body hull;
  for (const auto& t : triangles) {
    const Point3d loop[3] = {corners[t[0]], corners[t[1]], corners[t[2]]};
    new Face(&hull, loop, 3, 0, false);
  }
  hull.stitchFaces(true, false, false);
  hull.mergeCoplanarEntities();
  if (!hull.isValid(0))
    throwError(eAtLeast4NonCoplanarPointsRequired);
  return hull;
}

Body Body::convexHull() const
{
  if (mNegated)
    throwError(eBodyIsNegative);
  std::vector<Point3d> points;
  points.reserve(mVertices.size());
  for (const auto& v : mVertices)
    points.push_back(v->mPoint);
  return convexHull(points.data(), static_cast<int>(points.size()));
}

void Body::getPhysicalEdgesAndVertices(std::vector<std::vector<Edge*>>& edges,
                                       std::vector<Vertex*>& vertices, bool wantEdges,
                                       bool wantVertices) const
{
  edges.clear();
  vertices.clear();
  // One half of each sharp pair: the first met in face order.
  PointerMap<Edge, bool> taken(mEdges.size());
  auto sharp = [&](const Edge& e) {
    return !e.isBridge() && !e.isApprox() && taken.find(&e) && *taken.find(&e);
  };
  for (const auto& f : mFaces)
    forLoop(*f, [&](Edge& e) {
      const bool mine = !e.isBridge() && !e.isApprox() &&
                        !(e.partner() && taken.find(e.partner()) && *taken.find(e.partner()));
      taken.emplace(&e, mine);
    });
  auto partnerFace = [](const Edge& e) { return e.partner() ? e.partner()->face() : nullptr; };
  // An edge goes on with the next one of its face when they run in line
  // between the same two faces: the vertex between them is no corner.
  auto goesOn = [&](const Edge& e) {
    const Edge& n = *e.next();
    return sharp(n) && partnerFace(n) == partnerFace(e) &&
           e.vector().cross(n.vector()).length() <= gEpsAbs * n.vector().length() &&
           e.vector() % n.vector() > 0.0;
  };
  PointerMap<Vertex, bool> seen(mVertices.size());
  auto addVertex = [&](Vertex* v) {
    if (!seen.find(v)) {
      seen.emplace(v, true);
      vertices.push_back(v);
    }
  };
  for (const auto& f : mFaces)
    forLoop(*f, [&](Edge& e) {
      if (!sharp(e) || (sharp(*e.prev()) && goesOn(*e.prev())))
        return;
      std::vector<Edge*> chain{&e};
      while (goesOn(*chain.back()) && chain.back()->next() != &e)
        chain.push_back(chain.back()->next());
      if (wantVertices) {
        addVertex(chain.front()->vertex());
        addVertex(chain.back()->next()->vertex());
      }
      if (wantEdges)
        edges.push_back(std::move(chain));
    });
}

} // namespace Formix
