// QorSweeps.h - solids swept from profiles along polyline paths: each ring
// turned into a face at the path's ends and swept, morphing when the start
// and end rings differ; holes are subtracted and the side edges that come
// from arc points are marked for hidden-line drawing.
#pragma once
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"

class QorGeProfile;
class QorGeRing;

/// Marks a side edge swept from a ring's arc point, and one of a hole ring.
inline constexpr std::uint32_t kQorSweptProfileEdge = 0x40000;
inline constexpr std::uint32_t kQorSweptHoleEdge = 0x80000;

/// A path: points with, in step, the polygon vertex data each one carries
/// (null for none); `owned` keeps the records alive.
struct QorSweepPath {
  std::vector<KyGePoint3d> points;
  std::vector<const Formix::PolygonVertexData*> data;
  std::vector<std::unique_ptr<Formix::PolygonVertexData>> owned;
};

/// The ring as a planar face in its own XY plane, turned about Z by the
/// rotation and placed by the frame. With points the face's corners come
/// back (and with codes the sampling's vertex code of each), and an arc's
/// points share one curve record. eInvalidInput for a null ring or a
/// modeller refusal.
Kymo::ErrorStatus qorRingFaceBody(Formix::Body& body, const KyGeMatrix3d& frame,
                                  const QorGeRing* ring, double rotation,
                                  std::vector<KyGePoint3d>* points, std::vector<int>* codes,
                                  double deviation, int maximumFacets);
/// For each vertex of b's face the nearest of a's (both in their frames);
/// eInvalidInput unless the matches run round a's loop in order, from its
/// first vertex to its last, and each body has one face.
Kymo::ErrorStatus qorMatchProfileVertices(const Formix::Body& a, const KyGeMatrix3d& frameA,
                                          const Formix::Body& b, const KyGeMatrix3d& frameB,
                                          std::vector<int>& indices);
/// Marks the side faces' edges swept from the face points whose code is an
/// arc point's.
void qorMarkProfileEdges(Formix::Body& swept, const std::vector<KyGePoint3d>& facePoints,
                         const std::vector<int>& codes, bool hole);
/// Sweeps the start ring (into the end ring, or itself when null) along the
/// path from the start frame to the end frame, places the result and adds it
/// to the body, or subtracts it for a hole. Its faces get mapping kinds by
/// their ends as `mode` gives them (the variant of `qorTagFacesBetween`).
Kymo::ErrorStatus qorSweepRing(Formix::Body& result, const QorSweepPath& path,
                               const KyGeMatrix3d& startFrame, const KyGeMatrix3d& endFrame,
                               const KyGeMatrix3d& placement, const QorGeRing* startRing,
                               double startRotation, const QorGeRing* endRing, double endRotation,
                               double deviation, int maximumFacets, int mode = 0);
/// Every ring of the start profile swept into the end profile's ring of the
/// same place (the start ring itself where the end profile has none). The
/// first ring that fails empties the body and its status is answered.
Kymo::ErrorStatus qorSweepProfileRings(Formix::Body& body, const QorSweepPath& path,
                                       const KyGeMatrix3d& startFrame, const KyGeMatrix3d& endFrame,
                                       const KyGeMatrix3d& transform,
                                       const QorGeProfile& startProfile, double startRotation,
                                       const QorGeProfile* endProfile, double endRotation,
                                       double deviation, int maximumFacets, int mode = 0);
/// Every ring of the start profile swept into the end profile's ring of the
/// same place. Profiles of different ring counts are refused (a message,
/// eInvalidInput); a failed ring empties the body and answers eInvalidInput.
Kymo::ErrorStatus qorSweepProfileAlongPolyline(
    Formix::Body& body, const QorSweepPath& path, const KyGeMatrix3d& startFrame,
    const KyGeMatrix3d& endFrame, const KyGeMatrix3d& transform, const QorGeProfile* startProfile,
    double startRotation, const QorGeProfile* endProfile, double endRotation, int mode = 0);
