// QorBodyConversions.h - bodies converted to and from the system's other
// geometry (face profiles, unspecified surfaces, host planes and points)
// and helpers on their topology: loops, corners, connected faces, counts.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGeProfile.h"

class KyGePlanarEnt;

/// The face's loops split at its bridges, the outer loop first.
std::vector<std::vector<Formix::Edge*>> qorFaceLoops(const Formix::Face& face);
/// Collects the loop's edges after the edge into the loops: the part behind
/// each bridge (an edge flagged as one with its partner, in the same face)
/// as a loop of its own, the rest as one loop, which ends with the edge
/// itself when the walk comes round to it and it is no bridge. Stops at the edge, at its partner or
/// at an edge that is its own partner, and answers the edge after that one (null for a broken
/// loop).
Formix::Edge* qorSplitLoopAtBridges(std::vector<std::vector<Formix::Edge*>>& loops,
                                    Formix::Edge* edge);
/// The loop edge whose start is lowest in x, then y, then z (equal-point
/// tolerance); the first of equals.
Formix::Edge* qorLowestCornerEdge(const Formix::Face& face);
/// The face's loops taken into the matrix's plane (z dropped): the first as
/// the outer ring, later ones as holes. Null when no loop makes a ring.
std::unique_ptr<QorGeProfile> qorFaceProfile(const Formix::Face& face, const KyGeMatrix3d& matrix);
/// A point inside the face: the middle of the last piece of its extents'
/// diagonal, in the face's plane, that lies inside the face. False when no
/// piece does.
bool qorPointInFace(const Formix::Face& face, KyGePoint3d& point);
/// A new unspecified surface of the body for a curved mesh; null for 7
/// points or fewer, 2 face-list entries or fewer, or points in one plane
/// (all but at most one).
Formix::Surface* qorMakeUnspecifiedSurface(Formix::Body& body, int pointCount,
                                           const KyGePoint3d* points, int faceListSize,
                                           const std::int32_t* faceList);
/// Writes the value into the tag of every loop edge; answers how many.
int qorSetEdgeTags(const Formix::Body& body, int value);
/// Each pair of partner edges once: the edge at the lower address to its partner.
void qorCollectEdgePairs(std::map<const Formix::Edge*, Formix::Edge*>& pairs,
                         const Formix::Body& body);
int qorVertexCount(const Formix::Body& body);
int qorFaceCount(const Formix::Body& body);
/// Edges from this one round its loop until it comes back or the loop ends.
int qorLoopEdgeCount(const Formix::Edge* edge);
/// The modeller plane of the host plane's normal and constant term.
void qorToFormixPlane(const KyGePlanarEnt& plane, Formix::Plane& result);
std::vector<Formix::Point3d> qorToFormixPoints(const std::vector<KyGePoint3d>& points);
/// Plain copies between host and modeller values.
void qorCopyPoint(const KyGePoint3d& source, Formix::Point3d& destination);
void qorCopyPoint(const Formix::Point3d& source, KyGePoint3d& destination);
void qorCopyVector(const KyGeVector3d& source, Formix::Vector3d& destination);
void qorCopyVector(const Formix::Vector3d& source, KyGeVector3d& destination);
/// With z 0.
std::vector<Formix::Point3d> qorToFormixPoints2d(const std::vector<KyGePoint2d>& points);
