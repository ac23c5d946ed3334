// QorBodyAnalyzer.h - recognition of mass-element shapes in solid bodies: a
// classification that names the shape, reads its dimensions and tags the
// faces a placement needs, and one analyzer per shape that places it.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class QorGeProfile;

/// Width, depth, height and the fourth value (the radius, or a gable's rise).
using QorShapeDimensions = std::array<double, 4>;

/// Face tags the classification leaves for the placement.
inline constexpr int kQorFirstPickedFace = 1001;
inline constexpr int kQorSecondPickedFace = 1002;
inline constexpr int kQorTriangleFace = 1003;
/// What shape analysis throws for a body it can't place.
inline constexpr int kQorUnclassifiable = 42;

/// A face of a body paired with its extrusion depth: the signed distance of
/// its opposite face's first vertex from its plane.
struct QorExtrusionCandidate {
  Formix::Face* face;
  double depth;
};
using QorExtrusionCandidates = std::vector<QorExtrusionCandidate>;

/// One shape kind found in a body, placed lazily from the tagged faces.
class QorBodyAnalyzer {
public:
  /// The body is not owned and must outlive the analyzer.
  QorBodyAnalyzer(const Formix::Body& body, int shapeType);
  virtual ~QorBodyAnalyzer() = default;
  QorBodyAnalyzer(const QorBodyAnalyzer&) = delete;
  QorBodyAnalyzer& operator=(const QorBodyAnalyzer&) = delete;

  /// The placement (origin and axes), computed on first call.
  const KyGeMatrix3d& transform();
  /// The dimensions after the placement has adjusted them.
  const QorShapeDimensions& dimensions();
  void setDimensions(const QorShapeDimensions& dimensions) { mDimensions = dimensions; }
  int shapeType() const { return mShapeType; }
  const KyGePoint3d& origin() const { return mOrigin; }
  const Formix::Body& body() const { return *mBody; }
  /// The extrusion's profile in its placement's XY plane; null for other shapes.
  virtual const QorGeProfile* profile() const { return nullptr; }
  Formix::Face* taggedFace(int tag) const;

protected:
  /// Fills origin and axes (and may adjust the dimensions).
  virtual void computePlacement() = 0;
  /// z against the tagged face's normal, x and y turned from the world's
  /// about the origin.
  void placeOnFace(int tag);
  /// z against the face's normal, origin at its centre, x towards the side
  /// middle that leans least from world X.
  void placeOnRectangle(const Formix::Face& face);
  /// The face tagged, or the integer 42 thrown when none is.
  Formix::Face& requireTagged(int tag) const;
  void setAxes(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z);

  QorShapeDimensions mDimensions{};
  KyGePoint3d mOrigin;
  KyGeVector3d mX = KyGeVector3d::kXAxis, mY = KyGeVector3d::kYAxis, mZ = KyGeVector3d::kZAxis;

private:
  const Formix::Body* mBody;
  std::unique_ptr<KyGeMatrix3d> mTransform;
  int mShapeType;
};

using QorBodyAnalyzerPtr = std::shared_ptr<QorBodyAnalyzer>;

#define QOR_DECLARE_ANALYZER(CLASS)                                                                \
  class CLASS : public QorBodyAnalyzer {                                                           \
  public:                                                                                          \
    explicit CLASS(const Formix::Body& body);                                                      \
                                                                                                   \
  protected:                                                                                       \
    void computePlacement() override;                                                              \
  };

QOR_DECLARE_ANALYZER(QorBoxAnalyzer)
QOR_DECLARE_ANALYZER(QorArchAnalyzer)
QOR_DECLARE_ANALYZER(QorBarrelVaultAnalyzer)
QOR_DECLARE_ANALYZER(QorConeAnalyzer)
QOR_DECLARE_ANALYZER(QorCylinderAnalyzer)
QOR_DECLARE_ANALYZER(QorDomeAnalyzer)
QOR_DECLARE_ANALYZER(QorGableAnalyzer)
QOR_DECLARE_ANALYZER(QorIsoTriAnalyzer)
QOR_DECLARE_ANALYZER(QorRightTriAnalyzer)
QOR_DECLARE_ANALYZER(QorPyramidAnalyzer)
QOR_DECLARE_ANALYZER(QorSphereAnalyzer)
QOR_DECLARE_ANALYZER(QorFreeFormAnalyzer)
#undef QOR_DECLARE_ANALYZER

/// Classifies the body and makes the analyzer of its shape, the free form's
/// for kinds without one. With recogniseProfiles false polyhedra are only
/// boxes, extrusions, pyramids or free forms. The placement waits for the
/// first call of transform, which throws 42 for an extrusion it can't place.
QorBodyAnalyzerPtr qorCreateBodyAnalyzer(const Formix::Body& body, bool recogniseProfiles);
/// The shape kind of the body (14 when none fits); fills the dimensions and
/// tags the faces its placement starts from.
int qorClassifyBody(const Formix::Body& body, QorShapeDimensions& dimensions,
                    bool recogniseProfiles);
/// The first face of the body's list with the tag, or null.
Formix::Face* qorFindTaggedFace(const Formix::Body& body, int tag);
/// The angle of the vector's projection on the world XZ plane to +Z; pi / 2
/// for a projection without length.
double qorLeanFromUp(const Formix::Vector3d& v);

// The shape tests of the classification, each filling what it measures.
bool qorIsSphere(const Formix::Body& body, QorShapeDimensions& dimensions);
bool qorIsDome(const Formix::Body& body, QorShapeDimensions& dimensions);
bool qorIsCone(const Formix::Body& body, QorShapeDimensions& dimensions);
bool qorIsCylinder(const Formix::Body& body, QorShapeDimensions& dimensions);
/// The two end faces and the flat face (tagged 1001) of a cylinder segment.
bool qorFindVaultFaces(const Formix::Body& body, Formix::Face*& end1, Formix::Face*& end2,
                       Formix::Face*& flat);
bool qorIsBarrelVault(const Formix::Body& body, QorShapeDimensions& dimensions);
bool qorIsArch(const Formix::Body& body, const QorExtrusionCandidates& candidates,
               QorShapeDimensions& dimensions);
bool qorIsGable(const Formix::Body& body, const QorExtrusionCandidates& candidates,
                QorShapeDimensions& dimensions);
bool qorIsRightTriangle(const Formix::Body& body, const QorExtrusionCandidates& candidates,
                        QorShapeDimensions& dimensions);
bool qorIsIsoscelesTriangle(const Formix::Body& body, const QorExtrusionCandidates& candidates,
                            QorShapeDimensions& dimensions);
bool qorIsPyramid(const Formix::Body& body, QorShapeDimensions& dimensions);
