// FormixBody.cpp - body ownership, copying, checking, measuring, point
// location and transforms.
#include "FormixBody.h"

#include "FormixErrors.h"
#include "FormixPointerMap.h"
#include "FormixSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Formix {

namespace {

/// Calls f on every edge of the face's loop, in order.
template <class F> void forEachLoopEdge(const Face& face, F&& f)
{
  // A face without a loop is passed over in silence. The step to the next edge is read after f
  // returns, so f must leave the links of the loop alone; flipOrientation therefore gathers the
  // edges first and changes them afterwards.
  Edge* e = face.edgeLoop();
  if (!e)
    return;
  do {
    f(*e);
    e = e->next();
  } while (e != face.edgeLoop());
}

/// The share of the loop's side from a to b in twice its vector area.
Vector3d newellTerm(const Point3d& a, const Point3d& b)
{
  // Summed round a closed loop these terms give a vector along the normal. For the unit square
  // (0,0), (1,0), (1,1), (0,1) at z = 0 the z parts are 0, 0, 2 and 0: twice the area, pointing to
  // the side from which the loop runs counterclockwise.
  return Vector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
}

/// Twice the vector area of the loop (bridge halves cancel out).
Vector3d newellVector(const Face& face)
{
  Vector3d n;
  forEachLoopEdge(face, [&](const Edge& e) { n += newellTerm(e.point(), e.next()->point()); });
  return n;
}

// Determinant by expansion along row 0. transform() uses only its sign, to tell a mirroring matrix
// from one that keeps handedness.
double det4(const Transf3d::Matrix& m)
{
  double det = 0.0;
  for (int col = 0; col < 4; ++col) {
    double minor[3][3];
    // The minor leaves out row 0 and column col; k counts only the columns kept, so they close up
    // without a gap.
    for (int r = 1; r < 4; ++r)
      for (int c = 0, k = 0; c < 4; ++c)
        if (c != col)
          minor[r - 1][k++] = m[r][c];
    const double d3 = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                      minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                      minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
    det += (col % 2 ? -1.0 : 1.0) * m[0][col] * d3;
  }
  return det;
}

/// Clones the items into to, made by clone, and records where each went.
template <class From, class To, class Clone> auto cloneAll(const From& from, To& to, Clone clone)
{
  using T = std::remove_cvref_t<decltype(*from.front())>;
  // Keys are the source's parts and values their clones. to_address lets one routine serve lists
  // of plain pointers and of owning pointers alike.
  PointerMap<T, T*> map(from.size());
  to.reserve(from.size());
  for (const auto& item : from) {
    to.push_back(clone(*item));
    map.emplace(std::to_address(item), std::to_address(to.back()));
  }
  return map;
}

// Null stays null, as for an edge without a curve. Any other item must have been cloned, because
// the result of find is dereferenced unchecked.
template <class T> T* mapped(const PointerMap<T, T*>& map, const T* item)
{
  return item ? *map.find(item) : nullptr;
}

} // namespace

Body::Body() = default;
Body::~Body() = default;
Body::Body(Body&& other) noexcept = default;
Body& Body::operator=(Body&& other) noexcept = default;

// Works in two passes: every part is cloned first, with its links still leading into other, and
// then each link is looked up in the maps. The maps must all be complete before that, since faces
// and edges refer to each other.
Body::Body(const Body& other)
    : Entity(other), mNegated(other.mNegated), mHiddenLine(other.mHiddenLine)
{
  // One block of each kind of part, sized to the other's.
  mVertexBlocks.reserve(other.mVertices.size());
  mEdgeBlocks.reserve(other.mEdges.size());
  mFaceBlocks.reserve(other.mFaces.size());
  const auto vertices =
      cloneAll(other.mVertices, mVertices, [&](const Vertex& v) { return mVertexBlocks.make(v); });
  const auto surfaces =
      cloneAll(other.mSurfaces, mSurfaces, [](const Surface& s) { return s.clone(); });
  const auto curves =
      cloneAll(other.mCurves, mCurves, [](const Curve& c) { return std::make_unique<Curve>(c); });
  const auto faces =
      cloneAll(other.mFaces, mFaces, [&](const Face& f) { return mFaceBlocks.make(f); });
  const auto edges =
      cloneAll(other.mEdges, mEdges, [&](const Edge& e) { return mEdgeBlocks.make(e); });
  for (Face* f : mFaces) {
    f->mLoop = mapped(edges, f->mLoop);
    f->mSurface = mapped(surfaces, f->mSurface);
  }
  for (Edge* e : mEdges) {
    e->mVertex = mapped(vertices, e->mVertex);
    e->mNext = mapped(edges, e->mNext);
    e->mPrev = mapped(edges, e->mPrev);
    e->mPartner = mapped(edges, e->mPartner);
    e->mFace = mapped(faces, e->mFace);
    e->mCurve = mapped(curves, e->mCurve);
  }
  // The rings through vertices, faces, surfaces and curves are not mapped above; relink() rebuilds
  // them from the order of the lists, which is the order in other.
  relink();
}

Body& Body::operator=(const Body& other)
{
  // The copy is finished before the move touches this body, so a failure while cloning leaves the
  // old value in place.
  if (this != &other) {
    // The chain link belongs to whoever holds this body, not to the value.
    Body* keep = mNextBody;
    *this = Body(other);
    mNextBody = keep;
  }
  return *this;
}

void Body::init(bool empty)
{
  // With empty false the call does nothing at all; otherwise everything but the chain link is
  // reset.
  if (!empty)
    return;
  Body* keep = mNextBody;
  *this = Body();
  mNextBody = keep;
}

// Below level 1 only the links and the presence of all partners are tested; from level 1 on each
// face must also be planar within gEpsAbs. A body without parts passes at every level.
bool Body::isValid(int level) const
{
  try {
    checkLinks(eBadBodyGeometry);
  } catch (ErrorCode) {
    return false;
  }
  for (const auto& e : mEdges)
    if (!e->mPartner)
      return false;
  if (level < 1)
    return true;
  return std::all_of(mFaces.begin(), mFaces.end(),
                     [](const auto& f) { return f->isPlanar(gEpsAbs); });
}

// Missing partners are accepted here, so this also suits a body still open; isValid() is the one
// to demand them.
void Body::checkLinks(int code) const
{
  std::size_t visited = 0;
  for (const auto& f : mFaces) {
    const Edge* e = f->mLoop;
    if (!e)
      throwError(code);
    do {
      // The null tests must stand before the uses of mNext. Counting the visits bounds the walk: a
      // chain that never comes back to its first edge runs past the number of edges and throws
      // instead of looping forever.
      if (e->mFace != f || !e->mVertex || !e->mNext || e->mNext->mPrev != e ||
          ++visited > mEdges.size())
        throwError(code);
      // Partners name each other and run opposite ways: for an edge from A to B, the partner
      // starts at B and its next edge starts at A.
      if (const Edge* p = e->mPartner;
          p && (p == e || p->mPartner != e || p->mVertex != e->mNext->mVertex ||
                e->mVertex != p->mNext->mVertex))
        throwError(code);
      e = e->mNext;
    } while (e != f->mLoop);
  }
  // Fewer visits than edges means that some edge belongs to no face's loop.
  if (visited != mEdges.size())
    throwError(code);
}

void Body::setColor(int color)
{
  for (auto& f : mFaces)
    f->mColor = color;
  for (auto& e : mEdges)
    e->mColor = color;
}

double Body::signedVolume() const
{
  if (mVertices.empty())
    return 0.0;
  // Tetrahedra from a vertex of the body, not the origin: far-off bodies would
  // otherwise lose their volume to cancellation.
  const Point3d& ref = mVertices.front()->mPoint;
  double six = 0.0;
  for (const auto& f : mFaces) {
    // Each face is fanned from its first point a; sides touching a add zero. For a unit cube seen
    // from one corner, the three faces through that corner add nothing and the other three add 2
    // each, so six is 6 and the volume 1.
    const Vector3d a = f->mLoop->point() - ref;
    forEachLoopEdge(
        *f, [&](const Edge& e) { six += a % (e.point() - ref).cross(e.next()->point() - ref); });
  }
  return six / 6.0;
}

double Body::volume() const
{
  return std::fabs(signedVolume());
}

// Integrals are gathered about a vertex of the body, as in signedVolume(), and moved to the
// centroid at the end. An empty body yields zeros.
void Body::massProperties(double& area, double& volume, Point3d& centroid, Vector3d& moments,
                          Vector3d& products) const
{
  area = volume = 0.0;
  centroid = Point3d::kNull;
  moments = products = Vector3d::kNull;
  if (mVertices.empty())
    return;
  const Point3d& ref = mVertices.front()->mPoint;
  double first[3] = {};
  double second[3][3] = {};
  double six = 0.0;
  for (const auto& f : mFaces) {
    area += newellVector(*f).length() / 2.0;
    const Vector3d a = f->mLoop->point() - ref;
    forEachLoopEdge(*f, [&](const Edge& e) {
      const Vector3d b = e.point() - ref, c = e.next()->point() - ref;
      const double det = a % b.cross(c);
      const Vector3d s = a + b + c;
      const double vs[3][3] = {{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}};
      const double sum[3] = {s.x, s.y, s.z};
      six += det;
      for (int i = 0; i < 3; ++i) {
        // A tetrahedron's volume det / 6 times its centroid sum / 4, the fourth corner being ref
        // and so zero. With the unit axis points as the other corners, det is 1 and each entry
        // 1/24; divided by the volume 1/6 that gives 1/4.
        first[i] += det * sum[i] / 24.0;
        for (int j = 0; j < 3; ++j)
          second[i][j] +=
              det / 120.0 *
              (vs[0][i] * vs[0][j] + vs[1][i] * vs[1][j] + vs[2][i] * vs[2][j] + sum[i] * sum[j]);
      }
    });
  }
  volume = six / 6.0;
  // Keeps the divisions below from dividing by zero. The area is already filled in; moments and
  // products stay zero.
  if (volume == 0.0) {
    centroid = ref;
    return;
  }
  // The volume still carries its sign here, and so do the first moments, so the quotient is right
  // for either orientation.
  const double c[3] = {first[0] / volume, first[1] / volume, first[2] / volume};
  double central[3][3];
  // Parallel axis theorem: takes off the share that comes from measuring about ref instead of the
  // centroid.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      central[i][j] = second[i][j] - volume * c[i] * c[j];
  // An inward shell gives every integral the opposite sign; unit density is positive.
  const double sign = volume < 0.0 ? -1.0 : 1.0;
  volume *= sign;
  centroid = ref + Vector3d(c[0], c[1], c[2]);
  moments = Vector3d(central[1][1] + central[2][2], central[2][2] + central[0][0],
                     central[0][0] + central[1][1]) *
            sign;
  products = Vector3d(central[0][1], central[1][2], central[2][0]) * sign;
}

Interval3d Body::interval() const
{
  Interval3d box;
  for (const auto& v : mVertices)
    box.enlarge(v->mPoint);
  return box;
}

void Body::transform(const Transf3d& t)
{
  (void)t.inverse(); // throws for a singular transform
  // Everything that can fail is computed before the body changes.
  std::vector<Point3d> points;
  points.reserve(mVertices.size());
  for (const auto& v : mVertices) {
    const Point3d q = t * v->mPoint;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z))
      throwError(eBadTransform);
    points.push_back(q);
  }
  std::vector<std::unique_ptr<Surface>> surfaces;
  PointerMap<Surface, Surface*> surfaceMap(mSurfaces.size());
  for (const auto& s : mSurfaces) {
    surfaces.push_back(s->transformed(t));
    surfaceMap.emplace(s.get(), surfaces.back().get());
  }
  std::vector<Curve> curves;
  for (const auto& c : mCurves) {
    curves.push_back(*c);
    curves.back().transform(t);
  }

  for (std::size_t i = 0; i < points.size(); ++i)
    mVertices[i]->mPoint = points[i];
  // Faces are moved to the new surfaces before the assignment below destroys the old ones.
  for (auto& f : mFaces)
    f->mSurface = mapped(surfaceMap, f->mSurface);
  mSurfaces = std::move(surfaces);
  // Curves are overwritten in place, so the edges' pointers to them stay good and need no map.
  for (std::size_t i = 0; i < curves.size(); ++i)
    *mCurves[i] = curves[i];
  relink();
  // A mirroring transform turns the shell inside out; turn it back.
  if (det4(t.matrix()) < 0.0)
    flipOrientation();
  else
    computePlanes();
}

void Body::translate(const Vector3d& v)
{
  transform(Transf3d::translation(v));
}

void Body::scale(double sx, double sy, double sz)
{
  // Written as a negated comparison so that NaN is refused too. Positive factors also mean that
  // transform() never has to flip the shell.
  for (double s : {sx, sy, sz})
    if (!(s > 0.0) || !std::isfinite(s))
      throwError(eScaleFactorMustBePositive);
  transform(Transf3d::scaling(sx, sy, sz));
}

Vertex* Body::addVertex(const Point3d& p)
{
  Vertex* v = mVertexBlocks.make();
  v->mPoint = p;
  mVertices.push_back(v);
  return v;
}

// Edge i starts at loop[i] and ends at the start of the next one, the last closing back to
// loop[0]. The loop must not be empty, since prev is dereferenced after it. Curves may be fewer
// than vertices; the remaining edges get none. Partners and plane are left to pairPartners() and
// computePlane().
Face* Body::addFace(std::span<Vertex* const> loop, std::span<Curve* const> curves,
                    std::unique_ptr<Face> face)
{
  // The address is taken before the move below empties the pointer; the object itself stays where
  // it is.
  Face* added = face ? face.get() : mFaceBlocks.make();
  if (face)
    mCallerFaces.push_back(std::move(face));
  mFaces.push_back(added);
  added->mColor = gDefaultColor;
  Edge* prev = nullptr;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Edge* e = mEdgeBlocks.make();
    mEdges.push_back(e);
    e->mVertex = loop[i];
    e->mFace = added;
    e->mColor = gDefaultColor;
    e->mCurve = i < curves.size() ? curves[i] : nullptr;
    e->mPrev = prev;
    if (prev)
      prev->mNext = e;
    else
      added->mLoop = e;
    prev = e;
  }
  prev->mNext = added->mLoop;
  added->mLoop->mPrev = prev;
  return added;
}

Surface* Body::addSurface(std::unique_ptr<Surface> surface)
{
  mSurfaces.push_back(std::move(surface));
  return mSurfaces.back().get();
}

Curve* Body::addCurve(std::unique_ptr<Curve> curve)
{
  mCurves.push_back(std::move(curve));
  return mCurves.back().get();
}

void Body::pairPartners()
{
  // The edges leaving each vertex, in a list threaded through `next`: an
  // edge's partner is among the few leaving its other end, found without a
  // tree of all edges.
  constexpr std::size_t kNoEdge = SIZE_MAX;
  PointerMap<Vertex, std::size_t> first(mVertices.size());
  std::vector<std::size_t> next(mEdges.size(), kNoEdge);
  const auto leaving = [&](const Vertex* from, const Vertex* to) -> Edge* {
    const std::size_t* at = first.find(from);
    for (std::size_t i = at ? *at : kNoEdge; i != kNoEdge; i = next[i])
      if (mEdges[i]->mNext->mVertex == to)
        return mEdges[i];
    return nullptr;
  };
  for (std::size_t i = 0; i < mEdges.size(); ++i) {
    const Edge* e = mEdges[i];
    // Looked up before the edge enters its list, so it cannot find itself. A hit is a second edge
    // running the same way between the same vertices, which would make the partner ambiguous.
    if (leaving(e->mVertex, e->mNext->mVertex))
      throwError(eBadBodyGeometry);
    // New edges go in at the head: if edges 2 and 7 leave one vertex, first holds 7, next[7] is 2
    // and next[2] is kNoEdge.
    std::size_t& head = first.emplace(e->mVertex, kNoEdge);
    next[i] = head;
    head = i;
  }
  for (Edge* e : mEdges) {
    Edge* partner = leaving(e->mNext->mVertex, e->mVertex);
    if (!partner)
      throwError(eBadBodyGeometry);
    e->mPartner = partner;
  }
}

// The last item leads back to the first, and a single item to itself. Edges are left out because
// their mNext runs round the face's loop.
void Body::relink()
{
  changed();
  auto link = [](auto& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i]->mNext = std::to_address(items[(i + 1) % items.size()]);
  };
  link(mVertices);
  link(mFaces);
  link(mSurfaces);
  link(mCurves);
}

void Body::computePlanes()
{
  for (auto& f : mFaces)
    computePlane(*f);
}

void Body::computePlane(Face& face)
{
  // The normal and the mean of the points in one walk round the loop.
  Vector3d n, sum;
  int count = 0;
  forEachLoopEdge(face, [&](const Edge& e) {
    n += newellTerm(e.point(), e.next()->point());
    sum += e.point().asVector();
    ++count;
  });
  const double len = n.length();
  // Also stops a face without edges, before the division by count, and a NaN length.
  if (!(len > 0.0) || !std::isfinite(len))
    throwError(eBadBodyGeometry);
  face.mPlane.normal = n / len;
  // Puts the plane through the mean of the points. A level loop at z = 2 with normal (0, 0, 1)
  // gets d = -2.
  face.mPlane.d = -(face.mPlane.normal % (sum / count));
}

void Body::flipOrientation()
{
  changed();
  for (auto& f : mFaces) {
    // Both lists are filled before anything changes, because each new start is read from the
    // following edge. In a triangle A, B, C the edge from A to B then starts at B and is followed
    // by the one from A to C. Partners remain opposite, as both halves turn round.
    std::vector<Edge*> loop;
    forEachLoopEdge(*f, [&](Edge& e) { loop.push_back(&e); });
    std::vector<Vertex*> ends;
    for (Edge* e : loop)
      ends.push_back(e->mNext->mVertex);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      loop[i]->mVertex = ends[i];
      std::swap(loop[i]->mNext, loop[i]->mPrev);
    }
  }
  computePlanes();
}

// Expects vertices and closed loops already in place. Pairing comes before the volume test because
// only a closed shell has a volume whose sign tells inward from outward.
void Body::finishSolid()
{
  relink();
  pairPartners();
  computePlanes();
  if (signedVolume() < 0.0)
    flipOrientation();
}

} // namespace Formix
