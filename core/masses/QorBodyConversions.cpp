// QorBodyConversions.cpp - face profiles, unspecified surfaces, host values
// as modeller values, and walks over a body's loops and edges.
#include "QorBodyConversions.h"

#include <algorithm>
#include <cmath>

#include "FormixErrors.h"
#include "FormixSurface.h"
#include "KyGeContext.h"
#include "KyGePlanarEnt.h"
#include "KyGePlane.h"
#include "QorBodyUtils.h"
#include "QorGeRing.h"
#include "QorModelerDiagnostics.h"

namespace {
/// a before b in x, then y, then z, values within the tolerance counting as equal.
bool lowerCorner(const Formix::Point3d& a, const Formix::Point3d& b)
{
  // A difference within the tolerance passes the decision on to the next coordinate, so noise in x
  // can't outrank a real difference in y.
  const double tol = KyGeContext::gTol.equalPoint();
  for (const auto& [u, v] : {std::pair{a.x, b.x}, std::pair{a.y, b.y}, std::pair{a.z, b.z}})
    if (std::fabs(u - v) > tol)
      return u < v;
  // Points equal in all three coordinates are lower in neither direction, which lets
  // qorLowestCornerEdge keep the earlier one.
  return false;
}

/// Both halves of a bridge within one face carry the mark.
bool isMarkedBridge(const Formix::Edge& e)
{
  const Formix::Edge* partner = e.partner();
  // An edge that is its own partner is ruled out first: its flag would match itself, and it has no
  // far side to walk to.
  return partner && partner != &e && partner->face() == e.face() &&
         e.hasFlag(Formix::Edge::kBridgeMarkFlag) &&
         partner->hasFlag(Formix::Edge::kBridgeMarkFlag);
}

/// The walk after the edge; budget bounds the steps over a damaged loop.
Formix::Edge* splitLoop(std::vector<std::vector<Formix::Edge*>>& loops, Formix::Edge* edge,
                        int& budget)
{
  // Take the loop a b B h1 h2 h3 B' c d, with B and B' the halves of a bridge, walked from a. The
  // walk keeps b and recurses at B, which stores h1 h2 h3 and stops at B'. It resumes at c and
  // ends back at a, storing b c d a. Inner loops are therefore stored before the loop that leads
  // to them.
  std::vector<Formix::Edge*> loop;
  Formix::Edge* e = edge->next();
  // The budget is tested last, so a regular stop costs no step. It is shared by reference with the
  // nested walks, which bounds the whole recursion and not just one level.
  while (e && e != edge && e != edge->partner() && e != e->partner() && budget-- > 0) {
    if (isMarkedBridge(*e)) {
      // The nested walk stops at the bridge's other half and answers the edge after it, so neither
      // half lands in a loop.
      e = splitLoop(loops, e, budget);
    } else {
      loop.push_back(e);
      e = e->next();
    }
  }
  // The walk started one past the edge, so the edge itself is still missing when the walk comes
  // round. A bridge stays out, as in the loop above.
  if (e == edge && !isMarkedBridge(*edge))
    loop.push_back(edge);
  // A bridge whose halves follow each other directly encloses nothing and adds no empty loop.
  if (!loop.empty())
    loops.push_back(std::move(loop));
  // Running out leaves the budget at -1, while a regular stop leaves it at 0 or more. The null
  // answer also ends the outer walks, since their loop condition tests for it.
  return e && budget >= 0 ? e->next() : nullptr;
}
} // namespace

Formix::Edge* qorSplitLoopAtBridges(std::vector<std::vector<Formix::Edge*>>& loops,
                                    Formix::Edge* edge)
{
  if (!edge)
    return nullptr;
  // A sound loop takes at most a step for every edge but the first.
  int budget = qorLoopEdgeCount(edge) - 1;
  // In the nine-edge loop traced in splitLoop the budget is 8 and 7 steps are used: five kept
  // edges apart from a, one hole edge short of nothing else, and the bridge B.
  return splitLoop(loops, edge, budget);
}

std::vector<std::vector<Formix::Edge*>> qorFaceLoops(const Formix::Face& face)
{
  // An error code thrown by the extraction passes through to the caller here, whereas
  // qorFaceProfile catches it.
  return face.extractAllLoops();
}

Formix::Edge* qorLowestCornerEdge(const Formix::Face& face)
{
  Formix::Edge* lowest = face.edgeLoop();
  qorForEachInList(face.edgeLoop(), [&](Formix::Edge& e) {
    // The comparison is strict, so of several corners within the tolerance the first one met
    // stays.
    if (lowerCorner(e.point(), lowest->point()))
      lowest = &e;
  });
  return lowest;
}

std::unique_ptr<QorGeProfile> qorFaceProfile(const Formix::Face& face, const KyGeMatrix3d& matrix)
{
  std::vector<std::vector<Formix::Edge*>> loops;
  try {
    loops = face.extractAllLoops();
  } catch (Formix::ErrorCode code) {
    // A failed extraction is reported and then looks to the caller like a face without rings: both
    // give null.
    qorReportModelerError(code);
    return nullptr;
  }
  std::unique_ptr<QorGeProfile> profile;
  for (const std::vector<Formix::Edge*>& loop : loops) {
    if (loop.size() < 2)
      continue;
    std::vector<KyGePoint2d> points;
    for (const Formix::Edge* e : loop) {
      // The point is a copy, so the transform leaves the body's own vertices untouched.
      KyGePoint3d p(e->point().x, e->point().y, e->point().z);
      p.transformBy(matrix);
      points.emplace_back(p.x, p.y);
    }
    auto ring = std::make_unique<QorGeRing>(points);
    // The profile is made together with its first ring, so its existence tells that the ring at
    // hand is a later one, a hole. It also keeps the result null when no loop is long enough.
    if (profile)
      ring->setOrientation(1);
    else
      profile = std::make_unique<QorGeProfile>();
    profile->addRing(std::move(ring));
  }
  return profile;
}

namespace {
/// Where the segment crosses the profile's rings, as parameters from 0 to 1
/// along it, with both ends.
std::vector<double> crossings(const QorGeProfile& profile, const KyGePoint2d& from,
                              const KyGePoint2d& to)
{
  QorGeCompCurve2d segment;
  segment.addPoints({from, to});
  const KyGeVector2d along = to - from;
  // With both ends in the list there is at least one piece to test, even when no ring is crossed.
  std::vector<double> at{0.0, 1.0};
  for (int r = 0; r < profile.numRings(); ++r) {
    std::vector<KyGePoint2d> points;
    if (profile.ringAt(r)->intersectWithCurve(segment, points))
      for (const KyGePoint2d& p : points)
        at.push_back((p - from).dotProduct(along) / along.dotProduct(along));
  }
  // The rings are cut one after another, so their crossings arrive mixed; the caller needs
  // neighbours in order along the segment.
  std::sort(at.begin(), at.end());
  return at;
}
} // namespace

bool qorPointInFace(const Formix::Face& face, KyGePoint3d& point)
{
  const Formix::Edge* first = face.edgeLoop();
  const Formix::Vector3d& n = face.plane().normal;
  const KyGeVector3d normal(n.x, n.y, n.z);
  // Without an edge there is no origin for the frame, and without a normal no direction for it.
  if (!first || normal.isZeroLength())
    return false;
  const Formix::Point3d& p = first->point();
  KyGePoint3d origin;
  KyGeVector3d x, y;
  KyGePlane(KyGePoint3d(p.x, p.y, p.z), normal.normal()).getCoordSystem(origin, x, y);
  KyGeMatrix3d frame;
  frame.setCoordSystem(origin, x, y, normal.normal());
  // The frame maps its own coordinates to the world, so its inverse flattens the face into XY.
  const std::unique_ptr<QorGeProfile> profile = qorFaceProfile(face, frame.inverse());
  if (!profile)
    return false;
  KyGePoint2d upperLeft, lowerRight;
  profile->getExtents(upperLeft, lowerRight);
  // The extents come as upper left and lower right. For (0,3) and (5,1) the diagonal runs from
  // (0,1) to (5,3).
  const KyGePoint2d low(upperLeft.x, lowerRight.y), high(lowerRight.x, upperLeft.y);
  const std::vector<double> at = crossings(*profile, low, high);
  bool found = false;
  for (std::size_t i = 1; i < at.size(); ++i) {
    // No ring is crossed between neighbouring parameters, so the middle speaks for its whole
    // piece. Parameters 0, 0.25, 0.75 and 1 give middles at 0.125, 0.5 and 0.875.
    const KyGePoint2d middle = low + (high - low) * (0.5 * (at[i - 1] + at[i]));
    // Equal parameters, as from a crossing at an end of the diagonal, make a piece without length,
    // whose middle would lie on the outline.
    if (at[i] - at[i - 1] > 0.0 && profile->classifyPoint(middle) == QorGeProfile::kInside) {
      // The point is written only for a piece inside, so it keeps its old value when the answer is
      // false. A later piece overwrites an earlier one.
      point = KyGePoint3d(middle.x, middle.y, 0.0).transformBy(frame);
      found = true;
    }
  }
  return found;
}

Formix::Surface* qorMakeUnspecifiedSurface(Formix::Body& body, int pointCount,
                                           const KyGePoint3d* points, int faceListSize,
                                           const std::int32_t* faceList)
{
  if (pointCount <= 7 || faceListSize <= 0 || !points || !faceList)
    return nullptr;
  int entries = 0;
  // An entry is a count followed by that many indices, and the count is negative for a hole, hence
  // the absolute value. The list 4,0,1,2,3,-3,4,5,6 steps from 0 to 5 to 9 and has two entries,
  // too few for a surface.
  for (int i = 0; i < faceListSize; i += std::abs(faceList[i]) + 1)
    ++entries;
  if (entries <= 2)
    return nullptr;
  Formix::Plane plane;
  const auto at = [points](int i) {
    return Formix::Point3d(points[i].x, points[i].y, points[i].z);
  };
  // The trial plane goes through the first, middle and last points, for nine points those at 0, 4
  // and 8. If they define no plane, no surface is made.
  if (!plane.fromPoints(at(0), at(pointCount / 2), at(pointCount - 1)))
    return nullptr;
  int off = 0;
  for (int i = 0; i < pointCount; ++i)
    off += std::fabs(plane.dist(at(i))) > KyGeContext::gTol.equalPoint() ? 1 : 0;
  // A single point off the plane still counts as flat; the second one makes the mesh curved.
  if (off <= 1)
    return nullptr;
  // The body takes ownership, so the caller must not delete the result. The points and face list
  // served the tests alone and are not stored in the surface.
  return body.adoptSurface(std::make_unique<Formix::UnspecifiedSurface>());
}

int qorSetEdgeTags(const Formix::Body& body, int value)
{
  int count = 0;
  // Partner edges belong to their own loops and are counted separately: a box of six four-edged
  // faces gives 24.
  qorForEachInList(body.faceList(), [&](const Formix::Face& face) {
    qorForEachInList(face.edgeLoop(), [&](Formix::Edge& e) {
      e.setTag(value);
      ++count;
    });
  });
  return count;
}

void qorCollectEdgePairs(std::map<const Formix::Edge*, Formix::Edge*>& pairs,
                         const Formix::Body& body)
{
  qorForEachInList(body.faceList(), [&](const Formix::Face& face) {
    qorForEachInList(face.edgeLoop(), [&](Formix::Edge& e) {
      // Both halves of a pair are visited, and the address order lets one of them through. An edge
      // without a partner, or one that is its own, adds nothing. The map is sorted by address, so
      // its order can differ between runs.
      if (e.partner() && &e < e.partner())
        pairs.emplace(&e, e.partner());
    });
  });
}

int qorVertexCount(const Formix::Body& body)
{
  int count = 0;
  qorForEachInList(body.vertexList(), [&](const Formix::Vertex&) { ++count; });
  return count;
}

int qorFaceCount(const Formix::Body& body)
{
  int count = 0;
  qorForEachInList(body.faceList(), [&](const Formix::Face&) { ++count; });
  return count;
}

int qorLoopEdgeCount(const Formix::Edge* edge)
{
  int count = 0;
  qorForEachInList(edge, [&](const Formix::Edge&) { ++count; });
  return count;
}

void qorCopyPoint(const KyGePoint3d& source, Formix::Point3d& destination)
{
  destination = Formix::Point3d(source.x, source.y, source.z);
}

void qorCopyPoint(const Formix::Point3d& source, KyGePoint3d& destination)
{
  destination = KyGePoint3d(source.x, source.y, source.z);
}

void qorCopyVector(const KyGeVector3d& source, Formix::Vector3d& destination)
{
  destination = Formix::Vector3d(source.x, source.y, source.z);
}

void qorCopyVector(const Formix::Vector3d& source, KyGeVector3d& destination)
{
  destination = KyGeVector3d(source.x, source.y, source.z);
}

void qorToFormixPlane(const KyGePlanarEnt& plane, Formix::Plane& result)
{
  const KyGeVector3d n = plane.normal();
  // A point and the normal fix the plane, so no constant term has to be carried over between the
  // two libraries.
  const KyGePoint3d p = plane.pointOnPlane();
  result = Formix::Plane(Formix::Vector3d(n.x, n.y, n.z), Formix::Point3d(p.x, p.y, p.z));
}

std::vector<Formix::Point3d> qorToFormixPoints(const std::vector<KyGePoint3d>& points)
{
  std::vector<Formix::Point3d> result;
  result.reserve(points.size());
  for (const KyGePoint3d& p : points)
    result.emplace_back(p.x, p.y, p.z);
  return result;
}

std::vector<Formix::Point3d> qorToFormixPoints2d(const std::vector<KyGePoint2d>& points)
{
  std::vector<Formix::Point3d> result;
  result.reserve(points.size());
  for (const KyGePoint2d& p : points)
    result.emplace_back(p.x, p.y, 0.0);
  return result;
}
