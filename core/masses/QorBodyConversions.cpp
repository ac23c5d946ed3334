// QorBodyConversions.cpp - face profiles, unspecified surfaces, host values
// as modeller values, and walks over a body's loops and edges.
#include "QorBodyConversions.h"

#include <cmath>

#include "FormixErrors.h"
#include "FormixSurface.h"
#include "KyGeContext.h"
#include "KyGePlanarEnt.h"
#include "QorBodyUtils.h"
#include "QorGeRing.h"
#include "QorModelerDiagnostics.h"

namespace {
/// a before b in x, then y, then z, values within the tolerance counting as equal.
bool lowerCorner(const Formix::Point3d& a, const Formix::Point3d& b)
{
  const double tol = KyGeContext::gTol.equalPoint();
  for (const auto& [u, v] : {std::pair{a.x, b.x}, std::pair{a.y, b.y}, std::pair{a.z, b.z}})
    if (std::fabs(u - v) > tol)
      return u < v;
  return false;
}
} // namespace

std::vector<std::vector<Formix::Edge*>> qorFaceLoops(const Formix::Face& face)
{
  return face.extractAllLoops();
}

Formix::Edge* qorLowestCornerEdge(const Formix::Face& face)
{
  Formix::Edge* lowest = face.edgeLoop();
  qorForEachInList(face.edgeLoop(), [&](Formix::Edge& e) {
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
    qorReportModelerError(code);
    return nullptr;
  }
  std::unique_ptr<QorGeProfile> profile;
  for (const std::vector<Formix::Edge*>& loop : loops) {
    if (loop.size() < 2)
      continue;
    std::vector<KyGePoint2d> points;
    for (const Formix::Edge* e : loop) {
      KyGePoint3d p(e->point().x, e->point().y, e->point().z);
      p.transformBy(matrix);
      points.emplace_back(p.x, p.y);
    }
    auto ring = std::make_unique<QorGeRing>(points);
    if (profile)
      ring->setOrientation(1);
    else
      profile = std::make_unique<QorGeProfile>();
    profile->addRing(std::move(ring));
  }
  return profile;
}

Formix::Surface* qorMakeUnspecifiedSurface(Formix::Body& body, int pointCount,
                                           const KyGePoint3d* points, int faceListSize,
                                           const std::int32_t* faceList)
{
  if (pointCount <= 7 || faceListSize <= 0 || !points || !faceList)
    return nullptr;
  int entries = 0;
  for (int i = 0; i < faceListSize; i += std::abs(faceList[i]) + 1)
    ++entries;
  if (entries <= 2)
    return nullptr;
  Formix::Plane plane;
  const auto at = [points](int i) {
    return Formix::Point3d(points[i].x, points[i].y, points[i].z);
  };
  if (!plane.fromPoints(at(0), at(pointCount / 2), at(pointCount - 1)))
    return nullptr;
  int off = 0;
  for (int i = 0; i < pointCount; ++i)
    off += std::fabs(plane.dist(at(i))) > KyGeContext::gTol.equalPoint() ? 1 : 0;
  if (off <= 1)
    return nullptr;
  return body.adoptSurface(std::make_unique<Formix::UnspecifiedSurface>());
}

int qorSetEdgeTags(const Formix::Body& body, int value)
{
  int count = 0;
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

void qorToFormixPlane(const KyGePlanarEnt& plane, Formix::Plane& result)
{
  const KyGeVector3d n = plane.normal();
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
