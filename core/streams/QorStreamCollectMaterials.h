// QorStreamCollectMaterials.h - the stream that hands back, instead of
// graphics, the solid bodies an object draws grouped by material, and finds
// the face under a point with the coordinate system of that face.
#pragma once
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorStreamNoProperties.h"

/// Draws nothing; bodies drawn while a material is current are copied into
/// that material's chain (appended, or united into its last body).
class QorStreamCollectMaterials : public QorStreamNoText<QorStreamKymo> {
public:
  KYRX_DECLARE_MEMBERS(QorStreamCollectMaterials)
  /// Shaded, and entities on frozen or switched-off layers count.
  QorStreamCollectMaterials();
  explicit QorStreamCollectMaterials(KyDbDatabase* database);
  ~QorStreamCollectMaterials() override;

  int materialCount() const { return static_cast<int>(mMaterials.size()); }
  KyDbObjectId materialIdAt(int n) const;
  /// The first body of the material's chain (the others follow by `next`);
  /// eInvalidInput for a material not met.
  Kymo::ErrorStatus getBodies(KyDbObjectId materialId, const Formix::Body*& first) const;
  /// The summed volume of the material's bodies; 0 for one not met.
  double volumeOf(KyDbObjectId materialId) const;

  bool uniteBodies() const { return mUniteBodies; }
  void setUniteBodies(bool on) { mUniteBodies = on; }
  const KyDbObjectIdArray& filterIds() const { return mFilterIds; }
  /// Bodies of materials not listed are ignored; an empty list takes all.
  void setFilterIds(const KyDbObjectIdArray& ids) { mFilterIds = ids; }

  /// The next body drawn that has the point on a face or edge names that face.
  void setPickPoint(const KyGePoint3d& point);
  /// eInvalidInput when no face was picked.
  Kymo::ErrorStatus getPickedFace(KyDbObjectId& materialId, const Formix::Face*& face,
                                  KyGeMatrix3d& frame) const;

  /// The material of the first body, in material and chain order, with the
  /// point on a face towards the viewer or on an edge; eInvalidInput for none.
  Kymo::ErrorStatus findMaterialAt(const KyGePoint3d& point, KyDbObjectId& materialId,
                                   const Formix::Face*& face) const;
  /// The face at the point, facing any way: every hit is handed out (the last
  /// one stays); a hit of a kind in the mask sets `found` and the material,
  /// and one of the preferred material ends the search. Without any hit the
  /// face of a kind in the mask whose centre lies nearest in plan is handed
  /// out with its material. False when neither finds a face.
  bool findFaceAt(const Formix::Face*& face, KyDbObjectId& materialId, const KyGePoint3d& point,
                  KyDbObjectId preferredId, int kindMask, bool& found) const;
  /// Deletes the bodies and forgets the materials.
  void clear();

  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  bool drawsHatching() const override { return false; }
  bool cutsBodies() const override { return false; }
  bool drawsAuxiliaryGraphics() const override { return false; }

private:
  struct Chain;
  struct Index;
  /// Looks for the pick point on the body; true once a face is picked.
  bool pick(const Formix::Body& body, KyDbObjectId materialId);
  KyGeMatrix3d frameOf(const Formix::Face& face) const;
  /// Whether the face's surface hatch aligns with the stream's mapping.
  bool mapsAligned(const Formix::Face& face) const;
  const Chain* chainOf(KyDbObjectId materialId) const;
  /// The boxes of the bodies and the plan centres of their faces, made when first asked.
  const Index& index() const;

  std::vector<KyDbObjectId> mMaterials;
  std::vector<Chain> mChains;
  bool mUniteBodies = false;
  KyDbObjectIdArray mFilterIds;
  KyGePoint3d mPickPoint;
  bool mPickPending = false;
  KyGeMatrix3d mPickedFrame;
  KyDbObjectId mPickedMaterialId;
  const Formix::Face* mPickedFace = nullptr;
  /// The body the picked face belongs to.
  std::unique_ptr<Formix::Body> mPickedBody;
  mutable std::unique_ptr<Index> mIndex;
};
