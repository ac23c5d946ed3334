// QorStreamPVK.h - the toolkit stream: what is drawn into it becomes
// geometry of the graphics toolkit, one geometry per drawn object, each
// with the host attributes it was drawn with.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "QorPvk40.h"
#include "QorStreamKymo.h"

class KyDbFace;
class QorPvkPart;

/// The host attributes of one geometry and the toolkit entity drawn with
/// them; the data holds one reference to the entity.
class QorPvkGeometryData : public PVK_Data {
public:
  /// The stream's current values; takes over the caller's reference.
  QorPvkGeometryData(const QorStreamKymo& stream, PVK_Geometry_Entity* entity);
  int render(PVK_Renderer& renderer) const override;
  void dispose() override;
  PVK_Geometry_Entity* entity() const { return mEntity; }

  /// The current colour's index, 7 when no colour was pushed.
  int colorIndex = 7;
  KyDbObjectId linetypeId;
  KyDbObjectId layerId;
  double linetypeScale = 1.0;
  int lineweight = 0;
  KyDbObjectId plotStyleId;
  int plotStyleType = 0;

private:
  PVK_Geometry_Entity* mEntity;
};

class QorStreamPVK : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamPVK)
  QorStreamPVK() = default;
  explicit QorStreamPVK(KyDbDatabase* database) : QorStreamKymo(database) {}
  /// Gives up the groups of objects still being drawn.
  ~QorStreamPVK() override;

  /// The part that gets the geometry (not owned); none until set.
  QorPvkPart* ownerPart() const { return mOwnerPart; }
  void setOwnerPart(QorPvkPart* part) { mOwnerPart = part; }
  /// A host face of three or four corners (three when the last two
  /// coincide) as a one-face shell, with its properties.
  void drawFace(const KyDbFace& face);

  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  /// A filled area (kind 4) becomes a one-face shell, anything else a
  /// polyline.
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  /// A face list that runs past its end or names a vertex it lacks makes
  /// nothing.
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override;
  void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                     const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                     const KyGiVertexData* vertexData) override;
  /// Each object drawn gets a group; what it drew becomes one geometry.
  void pushObject(const KyDbObject* object) override;
  void popObject() override;

protected:
  /// The entity in the current colour, with the current attributes: into
  /// the object's group, else as a geometry of the part. Takes over the
  /// caller's reference.
  void addEntity(PVK_Geometry_Entity* entity);
  /// The points as a shell of one face through them in order, with the
  /// host's visibility of its edges (null: all drawn).
  void oneFaceShell(const KyGePoint3d* points, std::uint32_t count,
                    const std::uint8_t* visibility = nullptr);

private:
  /// The geometry to the part, or given up without one.
  void handToPart(PVK_Geometry_Entity* geometry);

  QorPvkPart* mOwnerPart = nullptr;
  /// One group per object being drawn; null for objects pushed as none.
  std::vector<PVK_Group*> mGroups;
};
