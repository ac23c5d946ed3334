// QorFaceKinds.h - the face kinds that body builders store in modeller faces
// for materials to read (surface hatching, render mapping, hatch alignment):
// one kind per face, by the direction the face looks along a shape's axes,
// or by the position code of the outline segment that made it.
#pragma once
#include <cstdint>
#include <vector>

class KyGeMatrix3d;
class KyGePoint3d;
class KyGeVector3d;
class QorGeCompCurve2d;
class QorGeProfile;
namespace Formix {
class Body;
class Face;
} // namespace Formix

/// Kinds of face: six directions, no direction, and the profile's own kind.
enum QorFaceKind : int {
  kQorFaceKindNone = 0,
  kQorFaceKindPlusZ = 1,
  kQorFaceKindMinusZ = 2,
  kQorFaceKindMinusX = 4,
  kQorFaceKindPlusX = 8,
  kQorFaceKindMinusY = 16,
  kQorFaceKindPlusY = 32,
  kQorFaceKindUndirected = 64,
  kQorFaceKindProfile = 128
};

/// A segment's position code (0 to 7) as a face kind; 0 for any other code.
int qorFaceKindOfPosition(int position);

// Each tagging walks the body's faces once and gives each face the kind of
// the first direction its normal equals; a face matching none gets the
// function's fallback or keeps its kind.

/// +v 1, -v 2; others keep their kind.
void qorTagFacesByAxis(Formix::Body& body, const KyGeVector3d& axis);
/// Variant 2: +v 1, -v 2, else 16; variant 0: +v 4, -v 8, else 16; other
/// variants: +v 32, -v 16, else 1.
void qorTagFacesByAxisVariant(const KyGeVector3d& axis, int variant, Formix::Body& body);
/// +z 1, -z 2, +y 32, -y 16, +x 8, -x 4; others keep their kind.
void qorTagFacesByFrame(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                        Formix::Body& body);
/// As by frame; others 2.
void qorTagFacesArch(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                     Formix::Body& body);
/// As by frame with the X sides swapped (-x 8, +x 4); others 16.
void qorTagFacesDoric(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                      Formix::Body& body);
/// -z 2, +y 32, -y 16, +x 8, -x 4; others 1.
void qorTagFacesGable(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                      Formix::Body& body);
/// -z 2, +x 8, -x 4; others 1.
void qorTagFacesBarrelVault(const KyGeVector3d& x, const KyGeVector3d& z, Formix::Body& body);
/// +v 1, -v 2; others 16.
void qorTagFacesCylinder(const KyGeVector3d& axis, Formix::Body& body);
/// -v 2; others 16.
void qorTagFacesCone(const KyGeVector3d& axis, Formix::Body& body);
/// -v 2; others 1.
void qorTagFacesDome(const KyGeVector3d& axis, Formix::Body& body);
/// -w 2; a normal without u part 32 leaning to +v, else 16; one without v
/// part 8 leaning to +u, else 4; a normal with both keeps its kind.
void qorTagFacesIsoc(const KyGeVector3d& u, const KyGeVector3d& v, const KyGeVector3d& w,
                     Formix::Body& body);
/// The matrix's Z axis: +1, -2, others 16; faces with a kind are skipped
/// when only untagged ones are asked for.
void qorTagFacesByMatrix(Formix::Body& body, const KyGeMatrix3d& matrix, bool onlyUntagged);
/// Facing away from B's normal: 1, 32 or 4 for variant 2, other, 0; along
/// A's normal: 2, 16 or 8; others 16 (normals compared by the modeller).
void qorTagFacesBetween(int variant, const Formix::Face& faceA, const Formix::Face& faceB,
                        Formix::Body& body);
/// Every face gets the kind.
void qorTagAllFaces(int kind, Formix::Body& body);

/// A body extruded from the profile along the axis: end faces by the
/// variant, side faces by the position code of the profile segment nearest
/// to their edges; a profile without codes is tagged by axis and variant.
void qorTagFacesFromProfile(const QorGeProfile& profile, const KyGeVector3d& axis, int variant,
                            Formix::Body& body);
/// The same for a body swept from a composite curve.
void qorTagFacesFromCurve(const QorGeCompCurve2d& curve, const KyGeVector3d& axis, int variant,
                          Formix::Body& body);
/// A body built on a closed loop of points whose segments carry the codes:
/// end faces as `qorTagFacesBetween`, side faces by the nearest segment.
void qorTagFacesFromPolyline(int variant, const Formix::Face& faceA, const Formix::Face& faceB,
                             const KyGeVector3d& axis, const std::vector<KyGePoint3d>& points,
                             const std::vector<int>& positions, Formix::Body& body);

/// Each face gets the kind of the box direction most opposed to its normal
/// (+X 8, -X 4, +Y 16, -Y 32, +Z 2, -Z 1, carried by the matrix; ties keep the
/// earlier); a face opposed to none keeps its kind.
void qorTagFacesBoxProjection(Formix::Body& body, const KyGeMatrix3d& matrix);
/// The face's centroid by the modeller's mass properties.
void qorFaceCentroid(const Formix::Face& face, const Formix::Body& body, KyGePoint3d& centroid);
