// QorBodyMapper.h - laying a material's pattern onto the faces of a solid body
// while it is drawn: the hatcher draws the material's hatches on the faces,
// the renderer hands the faces to the host with a render material placed by
// a mapper. Cylinders are mapped as if unrolled, so a pattern runs on
// across their facets.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "KyDbHatch.h"
#include "KyDbObjectId.h"
#include "KyGeCircArc3d.h"
#include "KyGeMatrix3d.h"
#include "KyGiData.h"

namespace Formix {
class Body;
class Face;
class Surface;
} // namespace Formix

class KyGiSubEntityTraits;
class QorDbDispPropsMaterial;
class QorDbMaterialDef;
class QorDispCompEnt;
class QorDispCompHatch;
class QorOverrideHatchAlignment;
class QorStreamKymo;

class QorBodyMapper {
public:
  /// Face classes from the low bits of a face's attribute.
  static constexpr int kCutClass = 64;
  /// The order in which class lists are mapped.
  static constexpr std::array<int, 6> kClassOrder = {8, 4, 1, 2, 16, 32};

  /// A cylinder of the body as it unrolls: its circle, where its axis meets
  /// the plane through the origin, the length of its faceted section, and
  /// what overrides add.
  struct Cylinder {
    KyGeCircArc3d circle;
    KyGePoint3d axisAtOrigin;
    double unrolled = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double angle = 0.0;
    bool noPattern = false;
  };

  QorBodyMapper() = default;
  QorBodyMapper(const QorBodyMapper&) = delete;
  QorBodyMapper& operator=(const QorBodyMapper&) = delete;
  virtual ~QorBodyMapper() = default;

  /// Forgets everything one run set up.
  virtual void reset();
  /// Faces turned from the viewer are left out when the stream wants mapped output.
  virtual bool cullsBackFaces() const;

  /// The faces of a class after a run's classification.
  const std::vector<Formix::Face*>& facesOfClass(int faceClass) const;
  const std::vector<Formix::Face*>& unmappedFaces() const { return mLists[kUnmapped]; }
  const Cylinder* cylinderOf(const Formix::Surface* surface) const;

protected:
  static constexpr int kUnmapped = 8;
  static constexpr int kBack = 7;

  /// Lays the pattern on one face; false when the face is refused.
  virtual bool mapFace(Formix::Face& face, double x, double y, double angle) = 0;
  /// Each face of the list, after the overrides of its class; refused
  /// faces go to the unmapped list.
  virtual void mapFaces(const std::vector<Formix::Face*>& faces, int faceClass);
  /// `mapFace`, a modeller failure reported and refusing the face.
  bool mapsFace(Formix::Face& face, double x, double y, double angle);

  void setUpBase(QorStreamKymo& stream, Formix::Body& body, KyDbObjectId objectId,
                 const QorDbDispPropsMaterial* props,
                 std::vector<std::vector<KyGePoint3d>>* outlines);
  /// The current object's hatch alignments of this view and material.
  void collectOverrides();
  void buildCylinderTable();
  void classifyFaces();
  /// False when a plane override leaves the face unpatterned; else adds their offsets and angle.
  bool applyPlaneOverrides(const Formix::Face& face, double& x, double& y, double& angle) const;
  /// Moves the body (and cylinders) into the space the cut-face hatch wants.
  void switchSpaceForCutFaces();
  void collectCutFaceOutlines(const KyGeMatrix3d& toOutline);
  /// Moves the body by the matrix; false (reported) when the modeller fails.
  bool moveBody(const KyGeMatrix3d& matrix);
  /// The unrolled frame of a cylinder facet: origin at the facet's place on
  /// the unrolled pattern, x round the cylinder, y along its axis, z the
  /// face normal; null when the facet can't be mapped.
  struct FacetFrame {
    KyGePoint3d middle;
    KyGeVector3d x, y, normal;
    double along = 0.0;  // u: the middle's distance round the unrolled cylinder
    double height = 0.0; // h: the middle's height along the axis
    bool inward = false;
    const Cylinder* cylinder = nullptr;
  };
  bool facetFrame(const Formix::Face& face, FacetFrame& frame) const;
  /// The plane through the origin with the face's normal, as a frame whose
  /// origin lies in the face's plane.
  void planeFrame(const Formix::Face& face, KyGePoint3d& origin, KyGeVector3d& x, KyGeVector3d& y,
                  KyGeVector3d& normal) const;
  static bool isOriented(const QorDispCompHatch* hatch);

  QorStreamKymo* mStream = nullptr;
  Formix::Body* mBody = nullptr;
  std::map<const Formix::Surface*, Cylinder> mCylinders;
  std::vector<const QorOverrideHatchAlignment*> mClassOverrides;
  std::vector<const QorOverrideHatchAlignment*> mCylinderOverrides;
  std::vector<const QorOverrideHatchAlignment*> mPlaneOverrides;
  KyDbObjectId mObjectId;
  const QorDbMaterialDef* mMaterial = nullptr;
  const QorDbDispPropsMaterial* mProps = nullptr;
  KyGeMatrix3d mMirror;
  KyGeMatrix3d mBodyTransform;
  KyGeMatrix3d mInverseBodyTransform;
  KyGeMatrix3d mInverseEyeTransform;
  KyGeMatrix3d mMappingSpace;
  const QorDispCompHatch* mFaceHatch = nullptr;
  const QorDispCompHatch* mCutHatch = nullptr;
  const QorDispCompHatch* mCurrentHatch = nullptr;
  /// Cut faces, classes 1, 2, 8, 4, 16, 32, back faces, unmapped faces.
  std::array<std::vector<Formix::Face*>, 9> mLists;
  bool mHasCylinders = false;
  bool mInBodySpace = false;
  bool mFaceHatchOriented = true;
  bool mCutHatchOriented = true;
  bool mMapUnmaskedFaces = false;
  const QorDispCompEnt* mOutlineComponent = nullptr;
  std::vector<std::vector<KyGePoint3d>>* mOutlines = nullptr;
  int mClassMask = 0;
};

/// Draws a material's surface hatch on the faces of the classes it names
/// and its cut-face hatch on the faces a cut made.
class QorBodyHatcher : public QorBodyMapper {
public:
  QorBodyHatcher() = default;
  void reset() override;
  void setUp(QorStreamKymo& stream, Formix::Body& body, KyDbObjectId objectId,
             const QorDbDispPropsMaterial& props, std::vector<std::vector<KyGePoint3d>>* outlines);
  void run();
  /// Whether a run could draw on the body: a surface hatch shown and a face
  /// of a class it hatches, or a cut hatch or outline shown and a cut face.
  static bool drawsOn(const QorStreamKymo& stream, const Formix::Body& body,
                      const QorDbDispPropsMaterial& props);

protected:
  bool mapFace(Formix::Face& face, double x, double y, double angle) override;
  void mapFaces(const std::vector<Formix::Face*>& faces, int faceClass) override;

private:
  /// The hatch takes the component's pattern; false when it can't.
  bool beginHatch(const QorDispCompHatch& hatch);
  void setUcsOrigin();
  /// Draws the face's loops in the pattern frame; false when the pattern can't turn.
  bool drawFace(const Formix::Face& face, const KyGeMatrix3d& frame, double faceAngle,
                double elevation);
  void clearLoops();

  double mUcsX = 0.0;
  double mUcsY = 0.0;
  KyDbHatch mHatch;
  double mAppliedAngle = 0.0;
};

/// Hands the faces to the host with the material's render material, its
/// map placed on each face by the traits' mapper.
class QorBodyRenderer : public QorBodyMapper {
public:
  QorBodyRenderer() = default;
  void reset() override;
  bool cullsBackFaces() const override { return false; }
  void setUp(QorStreamKymo& stream, Formix::Body& body, KyDbObjectId objectId,
             const QorDbDispPropsMaterial& props, KyGiSubEntityTraits* traits, bool cut,
             std::vector<std::vector<KyGePoint3d>>* outlines);
  void run();

protected:
  bool mapFace(Formix::Face& face, double x, double y, double angle) override;

private:
  void renderPlain();
  void renderMapped();
  /// Fit, no-tile and the map scales of the render material in use.
  void readMaterialMap();
  void setUpSink(const KyGeMatrix3d& transform);
  void triangulate(const Formix::Face& face);
  /// Triangulates the faces with the identity mapper and no material.
  void drawUnmapped();
  /// Mapping space for an oriented hatch, else body space.
  void chooseSpace(bool oriented);
  void setTraits(const KyGiMapper& mapper, KyDbObjectId material);

  KyGiSubEntityTraits* mTraits = nullptr;
  bool mCut = false;
  bool mFit = false;
  bool mNoTile = false;
  bool mAddsHatchOffsets = false;
  double mScaleU = 0.0;
  double mScaleV = 0.0;
  KyDbObjectId mRenderMaterial;
  KyGeMatrix3d mDrawTransform;
  KyGiMapper mMapper;
};
