// QorStreamCollectBodies.h - the stream that gathers what an object draws
// into one solid body, and the stream that cuts that body by a plane.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "FormixBody.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorStreamNoProperties.h"

/// Draws nothing: bodies drawn into it are united, polygon areas and shell
/// faces become faces of a face set that is stitched into a solid when the
/// body is asked for; lines, arcs, texts and properties are dropped.
/// Entities on frozen or switched-off layers are gathered too.
class QorStreamCollectBodies : public QorStreamNoProperties<QorStreamKymo> {
public:
  KYRX_DECLARE_MEMBERS(QorStreamCollectBodies)
  QorStreamCollectBodies();
  explicit QorStreamCollectBodies(KyDbDatabase* database);
  ~QorStreamCollectBodies() override;

  /// Empties the gathered body and faces, for the next entity.
  void resetBodies();
  /// Closes the faces gathered so far into a solid (set aside, with a
  /// modeller report, when they enclose no volume above 0.0001 or make no
  /// valid body) united with the bodies drawn, and gives that.
  void getBody(Formix::Body& body, bool copy);
  /// Unites a copy of the body with what is gathered (colours unused).
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;

  /// Polygon areas only.
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  /// Each face of the list (holes too) as a face of its own.
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override;

  bool drawsHatching() const override { return false; }
  bool cutsBodies() const override { return false; }
  bool collectsSolids() const override { return true; }

private:
  /// One face of the face set from the points; a modeller error is reported
  /// and the face left out (null).
  Formix::Face* addFace(const KyGePoint3d* points, std::uint32_t count);
  void finishFaces();

  Formix::Body mResult;
  Formix::Body mFaces;
};

/// A side of a section ring: from start to end along the face it cut.
struct QorSliceCutEdge;

/// Cuts what is drawn into it by a plane: the section comes back as a
/// profile in the plane's own 2d coordinates (origin, x and y axes).
class QorStreamSlice : public QorStreamCollectBodies {
public:
  KYRX_DECLARE_MEMBERS(QorStreamSlice)
  QorStreamSlice() = default;
  QorStreamSlice(KyDbDatabase* database, const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                 const KyGeVector3d& yAxis);
  QorStreamSlice(KyDbDatabase* database, const KyGePlanarEnt& plane);

  void setPlane(const KyGePoint3d& origin, const KyGeVector3d& xAxis, const KyGeVector3d& yAxis);
  void setPlane(const KyGePlanarEnt& plane);
  /// Adds the section of what was gathered and drawn to the profile's rings.
  void getProfile(QorGeProfile& profile);
  /// A body drawn is cut at once.
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;

  /// The section of the body as a new profile (maybe without rings): one
  /// ring per loop of each face in the plane, the largest of a face's rings
  /// counter-clockwise, the others clockwise; facet edges of a cylinder or
  /// cone cut square to its axis, or of a sphere, give arcs of its circle.
  /// A body the plane crosses clear of its vertices has its faces cut by
  /// the plane one by one; others go through the Boolean, which `kBoolean`
  /// asks for in any case (the two give the same rings, maybe from another
  /// start point and in another order).
  enum class Cut { kDirect, kBoolean };
  std::unique_ptr<QorGeProfile> sliceBody(const Formix::Body& body, Cut cut = Cut::kDirect) const;

private:
  using CutEdge = QorSliceCutEdge;
  using CutLoop = std::vector<CutEdge>;
  /// The section's faces, each its loops with the outer loop first, from
  /// the body's faces cut by the plane one by one; nothing when a vertex
  /// lies near the plane or the pieces don't close into loops.
  std::optional<std::vector<std::vector<CutLoop>>> cutFaces(const Formix::Body& body) const;
  /// The loop turned to start at its upper left corner (least x, then
  /// greatest y in the plane), as the Boolean's loop of a plain box does,
  /// so that a ring starts at the same corner for the same cut.
  CutLoop& startingUpperLeft(CutLoop& loop) const;
  /// The section through the Boolean, into the profile.
  void sliceByBoolean(const Formix::Body& body, QorGeProfile& profile) const;
  /// The ring of a loop of a face lying in the plane, whose normal is given;
  /// null when its pieces don't join.
  std::unique_ptr<QorGeRing> buildRing(const CutLoop& loop, const Formix::Vector3d& normal) const;
  /// The plane cuts the surface in a circle.
  bool isCircularInCut(const Formix::Surface* surface, const Formix::Vector3d& faceNormal) const;
  KyGePoint2d inPlane(const Formix::Point3d& point) const;
  static void addRings(QorGeProfile& profile, std::vector<std::unique_ptr<QorGeRing>>& rings);

  QorGeProfile mProfile;
  KyGePlane mPlane;
  KyGeMatrix3d mToPlane;
  Formix::Vector3d mPlaneNormal;
  Formix::Point3d mPlanePoint;
};
