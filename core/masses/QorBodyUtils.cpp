// QorBodyUtils.cpp - body tests and queries, splitting into pieces, copying
// faces into a new body, and re-pairing edges where four faces meet.
#include "QorBodyUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "FormixErrors.h"
#include "FormixSettings.h"
#include "FormixSurface.h"
#include "KyGeContext.h"
#include "KyGePoint3d.h"
#include "QorModelerDiagnostics.h"

namespace {

/// Calls f on every item of a circular list.
Formix::Point3d endOf(const Formix::Edge& edge)
{
  // An edge is read as a start point only; its end is the start of the next edge in the loop.
  return edge.next()->point();
}

/// Canonical ids of points within the modeller's absolute epsilon: a hash
/// grid of cells of that size, searched with the neighbouring cells.
class PointIds {
public:
  // Answers the id of the first stored point close enough to p, or stores p under the next free
  // id, so ids run 0, 1, 2 and so on. Later points are compared with that first one, not with each
  // other: a chain of points, each near the one before, can still get several ids.
  int idOf(const Formix::Point3d& p)
  {
    // Two points within epsilon can lie on either side of a cell border, but at most one cell
    // apart on each axis. With an epsilon of 0.001, x values 0.0009 and 0.0011 fall in cells 0 and
    // 1 though only 0.0002 apart, so all 27 cells around p are searched.
    const std::array<std::int64_t, 3> cell = cellOf(p);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto found = mCells.find(key({cell[0] + dx, cell[1] + dy, cell[2] + dz}));
          if (found == mCells.end())
            continue;
          for (int id : found->second)
            if (mPoints[id].distSqrd(p) <= Formix::gEpsAbsSqrd)
              return id;
        }
    const int id = static_cast<int>(mPoints.size());
    mPoints.push_back(p);
    mCells[key(cell)].push_back(id);
    return id;
  }

private:
  static std::array<std::int64_t, 3> cellOf(const Formix::Point3d& p)
  {
    const double size = std::max(Formix::gEpsAbs, 1e-300);
    return {std::int64_t(std::floor(p.x / size)), std::int64_t(std::floor(p.y / size)),
            std::int64_t(std::floor(p.z / size))};
  }
  static std::uint64_t key(const std::array<std::int64_t, 3>& c)
  {
    // Different cells may share a key. That only adds candidates to a bucket, since idOf tests the
    // real distance before it accepts a point.
    return std::uint64_t(c[0]) * 73856093u ^ std::uint64_t(c[1]) * 19349663u ^
           std::uint64_t(c[2]) * 83492791u;
  }

  std::unordered_map<std::uint64_t, std::vector<int>> mCells;
  std::vector<Formix::Point3d> mPoints;
};

/// The faces joined to the first through edge partners.
std::vector<const Formix::Face*> connectedFaces(const Formix::Face& first,
                                                std::unordered_set<const Formix::Face*>& visited)
{
  // A depth-first walk with its own stack, so a large body can't exhaust the call stack. A face is
  // marked as visited when it is pushed, not when it is popped; otherwise a face reached over two
  // edges would be listed twice.
  std::vector<const Formix::Face*> piece, stack{&first};
  visited.insert(&first);
  while (!stack.empty()) {
    const Formix::Face* face = stack.back();
    stack.pop_back();
    piece.push_back(face);
    qorForEachInList(face->edgeLoop(), [&](const Formix::Edge& e) {
      // An edge without a partner is an open border, where the walk ends.
      const Formix::Edge* partner = e.partner();
      if (partner && visited.insert(partner->face()).second)
        stack.push_back(partner->face());
    });
  }
  return piece;
}

template <class Add> void splitInto(const Formix::Body& body, Add add)
{
  try {
    // One set serves all the pieces: connectedFaces marks every face it reaches, so the first face
    // of a piece in list order starts it and the others are skipped.
    std::unordered_set<const Formix::Face*> visited;
    qorForEachInList(body.faceList(), [&](const Formix::Face& face) {
      if (visited.count(&face))
        return;
      // The builder is new for each piece, because its copied curves and surfaces are adopted by
      // that one body. The piece is stitched before it is tested, and one that fails the test is
      // left out. A modeller error ends the whole split, but pieces already handed to add stay
      // with the caller.
      auto piece = std::make_unique<Formix::Body>();
      QorBodyBuilder builder(*piece);
      for (const Formix::Face* f : connectedFaces(face, visited))
        builder.addFaceCopy(*f);
      builder.finish();
      piece->setAEFAndBEFFlags();
      if (piece->isValid())
        add(std::move(piece));
    });
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
  }
}

} // namespace

Formix::Curve* QorBodyBuilder::copyOf(const Formix::Curve* curve)
{
  if (!curve)
    return nullptr;
  // One lookup either finds the earlier copy or reserves a slot for a new one. The body adopts the
  // copy, and the map keeps a plain pointer to it.
  auto [it, added] = mCurves.emplace(curve, nullptr);
  if (added)
    it->second = mTarget->adoptCurve(std::make_unique<Formix::Curve>(*curve));
  return it->second;
}

Formix::Surface* QorBodyBuilder::copyOf(const Formix::Surface* surface)
{
  if (!surface)
    return nullptr;
  auto [it, added] = mSurfaces.emplace(surface, nullptr);
  // Surfaces are copied through clone, not by a copy constructor as curves are, because the
  // pointer may refer to a derived class.
  if (added)
    it->second = mTarget->adoptSurface(surface->clone());
  return it->second;
}

void QorBodyBuilder::addFaceCopy(const Formix::Face& source)
{
  // Points and curves are gathered in one pass, one of each per edge, bridges included, so equal
  // positions in the two lists belong to the same edge. An edge without a curve adds a null to
  // hold its place.
  std::vector<Formix::Point3d> points;
  std::vector<Formix::Curve*> curves;
  qorForEachInList(source.edgeLoop(), [&](const Formix::Edge& e) {
    points.push_back(e.point());
    curves.push_back(copyOf(e.curve()));
  });
  // Faces belong to the body they are made on.
  auto* face = new Formix::Face(mTarget, points.data(), static_cast<int>(points.size()), 0, false);
  std::size_t k = 0;
  // Curves go back by position, which relies on the new loop starting at the first point and
  // keeping the order of the points.
  qorForEachInList(face->edgeLoop(), [&](Formix::Edge& e) {
    if (k < curves.size())
      e.setCurve(curves[k++]);
  });
  face->setSurface(copyOf(source.surface()));
}

void QorBodyBuilder::finish()
{
  // Comes after the last addFaceCopy, as a face added later would miss the stitching.
  mTarget->stitchFaces(true, true, true);
}

bool qorIsBodyDefective(const Formix::Body& body)
{
  try {
    // The counts catch a body that passes the validity test but has nothing in it.
    return !body.isValid() || body.faceCount() == 0 || body.vertexCount() == 0;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return true;
  }
}

Formix::Interval3d qorBodyInterval(const Formix::Body& body)
{
  // Only vertex points count, so a curved surface that bulges beyond its vertices is not covered.
  Formix::Interval3d interval;
  qorForEachInList(body.vertexList(),
                   [&](const Formix::Vertex& v) { interval.enlarge(v.point()); });
  return interval;
}

void qorBodyMassPoint(const Formix::Body& body, Formix::Point3d& point)
{
  double area = 0.0, volume = 0.0;
  Formix::Vector3d moments, products;
  body.massProperties(area, volume, point, moments, products);
}

void qorFaceMassPoint(const Formix::Body&, const Formix::Face* face, Formix::Point3d& point)
{
  double area = 0.0;
  if (face)
    face->massProperties(area, point, true, true);
}

void qorSetPartners(Formix::Edge* a, Formix::Edge* b)
{
  a->setPartner(b);
}

bool qorCircleRadiusAtPlane(const Formix::Surface& surface, const Formix::Plane& plane,
                            double& radius)
{
  // The type is tested first, so the surface is asked for a circle only when it is one of the
  // three round kinds.
  const int type = surface.type();
  if (type != Formix::Surface::kCylinder && type != Formix::Surface::kCone &&
      type != Formix::Surface::kSphere)
    return false;
  radius = surface.circle(plane).radius;
  return true;
}

bool qorIsPointOnEdge(const Formix::Point3d& point, const Formix::Edge& edge)
{
  const Formix::Point3d start = edge.point(), end = endOf(edge);
  const double tol = KyGeContext::gTol.equalPoint();
  // The ends are settled first, since a point lying on one gives a zero vector with no direction
  // for the test below. On an edge from x = 0 to x = 10, the point x = 4 sees the ends in opposite
  // directions: the product is -1, plus 1 gives 0, and it is on the edge. The point x = 12 gives 1
  // + 1 = 2 and is not.
  if (point.dist(start) <= tol || point.dist(end) <= tol)
    return true;
  // Strictly between: the directions to the two ends are opposite.
  return std::fabs((point - end).unit() % (point - start).unit() + 1.0) <= 1e-8;
}

bool qorAddFaceLineIntersections(const Formix::Face& face, const Formix::Line3d& line,
                                 std::vector<Formix::Point3d>& points)
{
  // The caller's list may already hold points, so the answer compares sizes. A line through a
  // corner adds that point once for each of the two edges meeting there.
  const std::size_t before = points.size();
  qorForEachInList(face.edgeLoop(), [&](const Formix::Edge& e) {
    if (e.isBridge())
      return;
    // The closest points of the two lines; they meet when those coincide.
    const Formix::Vector3d d1 = line.vector, d2 = e.vector();
    // For a line through (2, -1, 0) along Y and an edge from the origin to (4, 0, 0): a = 1, b =
    // 0, c = 16, d = -1, f = 8, and the denominator is 16. The line parameter is 16 / 16 = 1 and
    // the edge parameter 8 / 16 = 0.5; both give (2, 0, 0), so they meet.
    const Formix::Vector3d w = line.point - e.point();
    const double a = d1 % d1, b = d1 % d2, c = d2 % d2, d = d1 % w, f = d2 % w;
    const double denominator = a * c - b * b;
    // Parallel directions make the denominator vanish; scaling the limit by a * c makes the test
    // independent of the vectors' lengths. An edge of no length gives 0 <= 0 and is skipped too,
    // which keeps the divisions below from dividing by zero. An edge lying along the line
    // therefore adds nothing.
    if (std::fabs(denominator) <= 1e-12 * a * c)
      return;
    const Formix::Point3d onLine = line.point + d1 * ((b * f - c * d) / denominator);
    const Formix::Point3d onEdge = e.point() + d2 * ((a * f - b * d) / denominator);
    if (onLine.dist(onEdge) <= KyGeContext::gTol.equalPoint() && qorIsPointOnEdge(onEdge, e))
      points.push_back(onEdge);
  });
  return points.size() > before;
}

bool qorCollectEdgesThroughPoint(const Formix::Body& body, const Formix::Point3d& point,
                                 std::vector<Formix::Edge*>& edges)
{
  const double tol = KyGeContext::gTol.equalPoint();
  qorForEachInList(body.faceList(), [&](const Formix::Face& face) {
    qorForEachInList(face.edgeLoop(), [&](Formix::Edge& e) {
      if (e.isBridge())
        return;
      const Formix::Vector3d along = e.vector();
      const double length2 = along.lengthSqrd();
      // t is the point's projection as a fraction of the edge, clamped to stay on the segment. For
      // an edge from x = 0 to x = 10 and a point at x = 12, t is 120 / 100 = 1.2, clamped to 1,
      // and the distance is 2. An edge of no length is measured from its start.
      const double t = length2 > 0 ? ((point - e.point()) % along) / length2 : 0.0;
      const Formix::Point3d nearest = e.point() + along * std::clamp(t, 0.0, 1.0);
      if (nearest.dist(point) <= tol)
        edges.push_back(&e);
    });
  });
  return !edges.empty();
}

std::vector<Formix::Edge*>& qorCollectEdgesFromPoint(const Formix::Body& body,
                                                     const Formix::Point3d& point,
                                                     std::vector<Formix::Edge*>& edges)
{
  qorForEachInList(body.faceList(), [&](const Formix::Face& face) {
    qorForEachInList(face.edgeLoop(), [&](Formix::Edge& e) {
      // Compares with the modeller's own epsilon, not with the equal-point tolerance that
      // qorCollectEdgesThroughPoint uses, so the two can differ on a point near a corner.
      if (!e.isBridge() && e.point().distSqrd(point) <= Formix::gEpsAbsSqrd)
        edges.push_back(&e);
    });
  });
  return edges;
}

Formix::Edge* qorFaceStartEdge(const Formix::Face& face)
{
  Formix::Edge* first = face.edgeLoop();
  if (!first)
    return nullptr;
  const Formix::Point3d start = first->point(), end = endOf(*first);
  const double tol = KyGeContext::gTol.equalPoint();
  const double starts[] = {start.x, start.y, start.z}, ends[] = {end.x, end.y, end.z};
  // Finds the first axis along which the edge really moves. From (0, 0, 0) to (0, 5, 0) X doesn't
  // change, so the axis is 1 and the lowest Y decides. An edge that moves along none leaves axis
  // at 3, and the first edge is kept.
  int axis = 0;
  while (axis < 3 && std::fabs(starts[axis] - ends[axis]) <= tol)
    ++axis;
  Formix::Edge* chosen = first;
  if (axis < 3) {
    auto coordinate = [axis](const Formix::Edge& e) {
      const Formix::Point3d& p = e.point();
      return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    qorForEachInList(first, [&](Formix::Edge& e) {
      // The strict comparison keeps the earliest edge among equally low ones.
      if (coordinate(e) < coordinate(*chosen))
        chosen = &e;
    });
  }
  // A bridge's partner runs back to the bridge's start, so the edge after the partner begins at
  // the same lowest point.
  return chosen->isBridge() && chosen->partner() ? chosen->partner()->next() : chosen;
}

bool qorSplitBodyIntoPieces(const Formix::Body& body,
                            std::vector<std::unique_ptr<Formix::Body>>& pieces)
{
  splitInto(body, [&](std::unique_ptr<Formix::Body> piece) { pieces.push_back(std::move(piece)); });
  return true;
}

bool qorSplitBodyIntoSharedPieces(const Formix::Body& body,
                                  std::vector<std::shared_ptr<Formix::Body>>& pieces)
{
  splitInto(body, [&](std::unique_ptr<Formix::Body> piece) { pieces.push_back(std::move(piece)); });
  return true;
}

bool qorPairNonManifoldEdges(Formix::Body& body, bool orderFirst)
{
  PointIds ids;
  std::unordered_map<std::uint64_t, std::vector<Formix::Edge*>> groups;
  qorForEachInList(body.faceList(), [&](const Formix::Face& face) {
    qorForEachInList(face.edgeLoop(), [&](Formix::Edge& e) {
      const std::uint32_t a = ids.idOf(e.point()), b = ids.idOf(endOf(e));
      // The smaller id goes in the upper half, so both directions share a group: an edge from 3 to
      // 7 and one from 7 to 3 get the same key.
      groups[std::uint64_t(std::min(a, b)) << 32 | std::max(a, b)].push_back(&e);
    });
  });
  for (auto& [segment, group] : groups) {
    if (group.size() != 4)
      continue;
    if (orderFirst)
      group.front()->orderPartnerEdgesAroundEulerEdge();
    while (!group.empty()) {
      Formix::Edge* edge = group.front();
      const Formix::Vector3d direction = edge->unitVector();
      auto opposite = std::find_if(group.begin() + 1, group.end(), [&](Formix::Edge* other) {
        // The present partner is passed over, so the pairing changes. With a1 joined to b1 and a2
        // to b2, where the b edges run against the a edges, a1 skips b1 and takes b2, which leaves
        // b1 and a2 for the next round.
        return other != edge->partner() &&
               std::fabs(direction % other->unitVector() + 1.0) <= Formix::gEpsNorSqrd;
      });
      if (opposite == group.end())
        break;
      qorSetPartners(edge, *opposite);
      // The found edge goes first: erasing the front would shift the vector and invalidate the
      // iterator. When no opposite edge is found, the loop breaks and the remaining edges keep
      // their partners.
      group.erase(opposite);
      group.erase(group.begin());
    }
  }
  return false;
}

namespace {

/// The plane through three well spread vertices; false when they are all in a line.
bool planeThrough(const std::vector<Formix::Point3d>& points, Formix::Plane& plane)
{
  // The list must not be empty; the caller has checked for at least eight vertices.
  const Formix::Point3d& a = points.front();
  const auto farthest = [&](auto&& distance) {
    return *std::max_element(points.begin(), points.end(), [&](const auto& p, const auto& q) {
      return distance(p) < distance(q);
    });
  };
  const Formix::Point3d b = farthest([&](const Formix::Point3d& p) { return a.dist(p); });
  const Formix::Vector3d ab = b - a;
  // The length of the cross product is the distance from line ab times the length of ab, so its
  // maximum is the point farthest off that line.
  const Formix::Point3d c =
      farthest([&](const Formix::Point3d& p) { return ab.cross(p - a).length(); });
  return plane.fromPoints(a, b, c);
}

} // namespace

Formix::Surface* qorNonPlanarShellSurface(Formix::Body& body, std::uint32_t vertexCount,
                                          const KyGePoint3d* points, std::uint32_t faceListSize,
                                          const std::int32_t* faceList)
{
  constexpr std::uint32_t kLeastVertices = 8;
  constexpr int kLeastFaces = 3;
  if (vertexCount < kLeastVertices || faceListSize == 0 || !points || !faceList)
    return nullptr;
  int faces = 0;
  // Steps from count to count without looking at the indices. A count of 4 moves on by 5 entries,
  // and a negative count is stepped over by its size and also adds to the tally.
  for (std::uint32_t i = 0; i < faceListSize; i += std::uint32_t(std::abs(faceList[i])) + 1)
    ++faces;
  if (faces < kLeastFaces)
    return nullptr;
  std::vector<Formix::Point3d> corners;
  corners.reserve(vertexCount);
  for (std::uint32_t i = 0; i < vertexCount; ++i)
    corners.emplace_back(points[i].x, points[i].y, points[i].z);
  Formix::Plane plane;
  if (!planeThrough(corners, plane))
    return nullptr;
  const double tol = KyGeContext::gTol.equalPoint();
  // For a unit cube the plane holds the main diagonal and passes through four corners; the other
  // four lie about 0.707 off it, so off is 4.
  const auto off = std::count_if(corners.begin(), corners.end(), [&](const Formix::Point3d& p) {
    return std::fabs(plane.dist(p)) > tol;
  });
  if (off < 2)
    return nullptr;
  // The body owns the surface, so the returned pointer lives no longer than the body does.
  return body.adoptSurface(std::make_unique<Formix::UnspecifiedSurface>());
}

std::vector<Formix::Face*> qorFaceVector(const Formix::Body& body)
{
  std::vector<Formix::Face*> faces;
  faces.reserve(std::size_t(body.faceCount()));
  qorForEachInList(body.faceList(), [&](Formix::Face& face) { faces.push_back(&face); });
  return faces;
}

std::vector<Formix::Edge*> qorLoopEdges(const Formix::Face& face)
{
  std::vector<Formix::Edge*> edges;
  qorForEachInList(face.edgeLoop(), [&](Formix::Edge& edge) { edges.push_back(&edge); });
  return edges;
}

std::size_t qorConnectedFaceCount(const Formix::Face& seed)
{
  std::unordered_set<const Formix::Face*> visited;
  return connectedFaces(seed, visited).size();
}

Kymo::ErrorStatus qorCopyConnectedFaces(const Formix::Body& body, const Formix::Face* seed,
                                        Formix::Body* connected, Formix::Body* rest)
{
  const std::vector<Formix::Face*> faces = qorFaceVector(body);
  if ((!connected && !rest) || faces.empty() ||
      std::find(faces.begin(), faces.end(), seed) == faces.end())
    return Kymo::eInvalidInput;
  if (std::none_of(faces.begin(), faces.end(),
                   [](const Formix::Face* f) { return f->edgeLoop() != nullptr; }))
    return Kymo::eNotApplicable;
  std::unordered_set<const Formix::Face*> reached;
  connectedFaces(*seed, reached);
  try {
    for (Formix::Body* out : {connected, rest}) {
      if (!out)
        continue;
      // The output is emptied first, so neither output may be the source body, whose faces are
      // still to be read. After a modeller error an output can be left partly built.
      out->init(true);
      QorBodyBuilder builder(*out);
      for (const Formix::Face* f : faces)
        if (reached.count(f) == (out == connected ? 1u : 0u))
          builder.addFaceCopy(*f);
      builder.finish();
    }
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

bool qorHasCoincidentVertices(const Formix::Body& body)
{
  PointIds ids;
  int count = 0;
  bool coincident = false;
  qorForEachInList(body.vertexList(), [&](const Formix::Vertex& v) {
    // Ids are dealt in order, so a vertex gets its own position unless an earlier one lies within
    // tolerance. A third vertex on top of the first gets 0 where 2 is expected. After the first
    // hit the counting stops, as the answer is settled.
    coincident = coincident || ids.idOf(v.point()) != count++;
  });
  return coincident;
}
