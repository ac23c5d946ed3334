// QorOverrideMaterial.h - the overrides that attach materials to an entity:
// the material of one of its components, and how a material's surface hatch
// lies on some of its faces in one representation; and the lookups of an
// entity's component materials through them.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorOverride.h"

class KyDbEntity;
class QorGenericDbObject;

/// The material definition of one material component of the entity.
class QorOverrideMaterialAssignment : public QorOverride {
public:
  KYRX_DECLARE_MEMBERS(QorOverrideMaterialAssignment)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a material assignment.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; other filers carry 340 the material,
  /// 70 the component index and 90 the assignment kind.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// On an entity, a material that is gone is reported and, when fixing, nulled.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// eRemoveSubObject to be dropped: with a check (non-null `arg`) on an
  /// entity, unless the material is sound; without, when it is null.
  int purgeReferences(int& count, void* arg) override;

  KyDbObjectId materialDefId() const { return mMaterialDefId; }
  /// eNullObjectId for a null id (nothing changes).
  Kymo::ErrorStatus setMaterialDefId(KyDbObjectId id);
  std::uint16_t componentIndex() const { return mComponentIndex; }
  /// eInvalidInput for 0.
  Kymo::ErrorStatus setComponentIndex(std::uint16_t index);
  std::uint32_t assignmentKind() const { return mAssignmentKind; }
  /// eInvalidInput for 0.
  Kymo::ErrorStatus setAssignmentKind(std::uint32_t kind);

private:
  KyDbObjectId mMaterialDefId;
  std::uint16_t mComponentIndex = 0;
  std::uint32_t mAssignmentKind = 0;
};

/// Moves, turns or suppresses a material's surface hatch on the faces it
/// selects, in one representation: every face of a kind, one cylindrical
/// face, or one planar face.
class QorOverrideHatchAlignment : public QorRepOverride {
public:
  KYRX_DECLARE_MEMBERS(QorOverrideHatchAlignment)

  static constexpr std::uint16_t kExcluded = 1;
  static constexpr std::uint16_t kByFaceKind = 2;
  static constexpr std::uint16_t kCylindrical = 4;

  /// eInvalidInput unless the other is a hatch alignment.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;

  KyDbObjectId materialDefId() const { return mOther; }
  /// eNullObjectId for a null id (nothing changes).
  Kymo::ErrorStatus setMaterialDefId(KyDbObjectId id) { return storeId(mOther, id); }
  std::uint16_t alignmentIndex() const { return mAlignmentIndex; }
  Kymo::ErrorStatus setAlignmentIndex(std::uint16_t index);
  std::uint16_t flags() const { return mFlags; }
  bool isExcluded() const { return mFlags & kExcluded; }
  Kymo::ErrorStatus setExcluded(bool on) { return setFlag(kExcluded, on); }
  bool isByFaceKind() const { return mFlags & kByFaceKind; }
  Kymo::ErrorStatus setByFaceKind(bool on) { return setFlag(kByFaceKind, on); }
  bool isCylindrical() const { return mFlags & kCylindrical; }
  double offsetX() const { return mOffsetX; }
  Kymo::ErrorStatus setOffsetX(double value);
  double offsetY() const { return mOffsetY; }
  Kymo::ErrorStatus setOffsetY(double value);
  double rotation() const { return mRotation; }
  Kymo::ErrorStatus setRotation(double value);

  /// Selects the cylindrical face with that axis and radius.
  Kymo::ErrorStatus setCylindrical(int faceKind, const KyGePoint3d& origin,
                                   const KyGePoint3d& axisPoint, const KyGeVector3d& axis,
                                   double radius);
  /// Selects the face in the plane through the origin with that normal.
  Kymo::ErrorStatus setPlanar(int faceKind, const KyGePoint3d& origin, const KyGeVector3d& normal);
  /// Keeps the face kind (2, 4, 8, 16, 32, 64) in the flags; 1 and any
  /// other value keep the code of kind 1.
  Kymo::ErrorStatus setFaceKind(int faceKind);
  int getFaceKind(KyGePoint3d& origin) const;
  void getPlanar(KyGePoint3d& origin, KyGeVector3d& direction) const;
  void getCylindrical(KyGePoint3d& origin, KyGePoint3d& axisPoint, KyGeVector3d& axis,
                      double& radius) const;
  /// Stored when it differs by the host's point equality.
  Kymo::ErrorStatus setOrigin(const KyGePoint3d& origin);

protected:
  const Kind& kind() const override;
  Kymo::ErrorStatus qdfInOwnFields(KyDbQdfFiler* filer) override;
  void qdfOutOwnFields(KyDbQdfFiler* filer) const override;
  void dxfOutOwnFields(KyDbDxfFiler* filer) const override;
  bool dxfInOwnField(const KyDbDxfItem& item) override;

private:
  /// Stores a changed value under write access.
  template <class T> Kymo::ErrorStatus store(T& field, const T& value);
  Kymo::ErrorStatus setFlag(std::uint16_t bit, bool on);

  KyGePoint3d mOrigin;
  KyGePoint3d mAxisPoint;
  KyGeVector3d mDirection{0.0, 0.0, 0.0};
  std::uint16_t mAlignmentIndex = 0;
  std::uint16_t mFlags = 0;
  double mRadius = 0.0;
  double mOffsetX = 0.0;
  double mOffsetY = 0.0;
  double mRotation = 0.0;
};

/// The material of the entity's first assignment of that kind and index.
bool qorGetComponentMaterial(const KyDbEntity* entity, std::uint32_t kind, std::uint16_t index,
                             KyDbObjectId& id);
/// For each assignment of the kind whose index is listed, its material at the
/// index's first position in `ids` (as long as `indices`; the last assignment
/// of an index wins; other entries stay as they are).
void qorGetComponentMaterials(const KyDbEntity* entity, std::uint32_t kind,
                              const std::vector<std::uint16_t>& indices, KyDbObjectIdArray& ids);
/// The same, appending each index stored to `found`.
void qorGetComponentMaterialsEx(const KyDbEntity* entity, std::uint32_t kind,
                                const std::vector<std::uint16_t>& indices, KyDbObjectIdArray& ids,
                                std::vector<std::uint16_t>& found);
/// Whether the entity, or else its style, reports component ids.
bool qorHasMaterialComponents(const KyDbEntity* entity);
/// One more than the largest index of the object's hatch alignments, 1 without any.
std::uint16_t qorNextAlignmentIndex(const QorGenericDbObject& object);
