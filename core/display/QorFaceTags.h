// QorFaceTags.h - face attributes that the material mapping reads: which side
// of an object a modeller face shows (1 top, 2 bottom, 4 and 8 the X sides,
// 16 and 32 the Y sides), tagged by the face's normal against three axes.
#pragma once
#include <cstdint>

class KyGeVector3d;
namespace Formix {
class Body;
}

/// Face tags of material mapping.
enum QorFaceTag {
  kQorFaceTop = 1,
  kQorFaceBottom = 2,
  kQorFaceLeft = 4,
  kQorFaceRight = 8,
  kQorFaceFront = 16,
  kQorFaceBack = 32
};

/// +Z 1, -Z 2, +Y 32, -Y 16, +X 8, -X 4; other faces keep their tags.
void qorTagFacesXyz(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis, const KyGeVector3d& zAxis,
                    Formix::Body& body);
/// -Z 2; a normal without X part 32 facing +Y, else 16 (so +Z gives 16); a
/// normal without Y part 8 facing +X, else 4; other faces keep their tags.
void qorTagFacesByLeaning(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis,
                          const KyGeVector3d& zAxis, Formix::Body& body);
/// Gives every face of the body the non-zero attribute (a cut face, 0x40).
void qorSetAllFaceAttributes(Formix::Body& body, std::uintptr_t attribute);

/// The tags of a shape's faces by the axis their normal runs along; 0 keeps a
/// face's tag. `other` is for faces along no axis.
struct QorFaceTagTable {
  int top, bottom, back, front, right, left, other;
  /// Only faces without a tag are tagged.
  bool onlyUntagged = false;
};
void qorTagFaces(const QorFaceTagTable& table, Formix::Body& body);
