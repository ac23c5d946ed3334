// QorBodyUtils.h - tests, queries and repairs over modeller bodies for the
// shape analyzers and other callers: defect test, extents, points on edges,
// a body's connected pieces, bodies rebuilt from copied faces, and partner
// links where four faces meet along one segment. Nothing keeps state.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyErrorStatus.h"

class KyGePoint3d;

/// Builds a body of faces copied from other bodies: each source curve and
/// surface is copied once and shared by every face that uses it.
class QorBodyBuilder {
public:
  /// The target is not owned.
  explicit QorBodyBuilder(Formix::Body& target) : mTarget(&target) {}

  /// A face over the source face's loop points, with copies of its edges'
  /// curves and of its surface.
  void addFaceCopy(const Formix::Face& source);
  /// Stitches the target's faces, which lists the copied curves and surfaces.
  void finish();

private:
  Formix::Curve* copyOf(const Formix::Curve* curve);
  Formix::Surface* copyOf(const Formix::Surface* surface);

  Formix::Body* mTarget;
  std::unordered_map<const Formix::Curve*, Formix::Curve*> mCurves;
  std::unordered_map<const Formix::Surface*, Formix::Surface*> mSurfaces;
};

/// Calls f on each item of a circular modeller list from first; f may
/// unlink the item it is given.
template <class T, class F> void qorForEachInList(T* first, F f)
{
  for (T* item = first; item;) {
    T* next = item->next();
    f(*item);
    item = next;
    if (item == first)
      break;
  }
}
/// The body's faces in list order.
std::vector<Formix::Face*> qorFaceVector(const Formix::Body& body);
/// The face's loop edges from its first edge on, bridges included.
std::vector<Formix::Edge*> qorLoopEdges(const Formix::Face& face);

/// Invalid, without faces or vertices, or a modeller error while testing.
bool qorIsBodyDefective(const Formix::Body& body);
/// The interval of every vertex point; empty for a body without vertices.
Formix::Interval3d qorBodyInterval(const Formix::Body& body);
/// The centroid of the body's mass properties.
void qorBodyMassPoint(const Formix::Body& body, Formix::Point3d& point);
/// The centroid of a face; the point is left alone for a null face.
void qorFaceMassPoint(const Formix::Body& body, const Formix::Face* face, Formix::Point3d& point);
/// Makes each edge the other's partner.
void qorSetPartners(Formix::Edge* a, Formix::Edge* b);
/// The radius where the plane cuts a cylinder, cone or sphere surface; false
/// (radius untouched) for other surfaces.
bool qorCircleRadiusAtPlane(const Formix::Surface& surface, const Formix::Plane& plane,
                            double& radius);
/// At either end within the equal-point tolerance, or strictly between them.
bool qorIsPointOnEdge(const Formix::Point3d& point, const Formix::Edge& edge);
/// Appends where the line meets the face's non-bridge edges; true when any.
bool qorAddFaceLineIntersections(const Formix::Face& face, const Formix::Line3d& line,
                                 std::vector<Formix::Point3d>& points);
/// Appends the non-bridge edges whose segment holds the point; true when the list holds any.
bool qorCollectEdgesThroughPoint(const Formix::Body& body, const Formix::Point3d& point,
                                 std::vector<Formix::Edge*>& edges);
/// Appends the non-bridge edges starting at the point.
std::vector<Formix::Edge*>& qorCollectEdgesFromPoint(const Formix::Body& body,
                                                     const Formix::Point3d& point,
                                                     std::vector<Formix::Edge*>& edges);
/// The loop edge starting lowest along the first axis the first edge runs
/// along (X, then Y, then Z); after a bridge, the edge following its partner.
Formix::Edge* qorFaceStartEdge(const Formix::Face& face);
/// Each set of faces joined through partners as a new valid body.
bool qorSplitBodyIntoPieces(const Formix::Body& body,
                            std::vector<std::unique_ptr<Formix::Body>>& pieces);
bool qorSplitBodyIntoSharedPieces(const Formix::Body& body,
                                  std::vector<std::shared_ptr<Formix::Body>>& pieces);
/// How many faces are joined to the seed through edge partners, itself included.
std::size_t qorConnectedFaceCount(const Formix::Face& seed);
/// Copies of the faces joined to the seed into `connected`, of the others
/// into `rest` (either may be null), each stitched: eInvalidInput for both
/// null, a body without faces or a seed of another body; eNotApplicable when
/// no face has edges.
Kymo::ErrorStatus qorCopyConnectedFaces(const Formix::Body& body, const Formix::Face* seed,
                                        Formix::Body* connected, Formix::Body* rest);
/// Two vertices within the modeller's absolute tolerance of each other,
/// found through a hash of their points.
bool qorHasCoincidentVertices(const Formix::Body& body);
/// Where exactly four edges run along one segment, partners each edge with
/// one running the opposite way (after ordering them round the first when
/// asked). Segments are found through hashes on their end points. Answers false.
bool qorPairNonManifoldEdges(Formix::Body& body, bool orderFirst);

/// A smooth surface of the body for the faces of a shell that bends: one of
/// at least 8 vertices and 3 faces (host convention: a count, then its
/// vertex indices), at least 2 vertices off the plane through the first
/// ones; null for anything else.
Formix::Surface* qorNonPlanarShellSurface(Formix::Body& body, std::uint32_t vertexCount,
                                          const KyGePoint3d* points, std::uint32_t faceListSize,
                                          const std::int32_t* faceList);
