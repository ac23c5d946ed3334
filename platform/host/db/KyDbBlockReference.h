// KyDbBlockReference.h - an insertion of a block: where, turned and scaled how,
// in which plane; and the attributes it owns. The block table record holds the
// definition (its entities and attribute definitions).
#pragma once
#include <vector>

#include "KyDbEntity.h"
#include "KyGeScale3d.h"

class KyDbAttribute;

class KyDbBlockReference : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbBlockReference)
  KyDbBlockReference() = default;
  KyDbBlockReference(const KyGePoint3d& position, KyDbObjectId blockTableRecord);

  KyDbObjectId blockTableRecord() const;
  /// A block of the reference's drawing (eWrongDatabase, eWrongObjectType otherwise).
  virtual Kymo::ErrorStatus setBlockTableRecord(KyDbObjectId block);
  const KyGePoint3d& position() const { return mPosition; }
  virtual Kymo::ErrorStatus setPosition(const KyGePoint3d& position);
  /// The angle about the normal, in the plane's coordinate system.
  double rotation() const { return mRotation; }
  virtual Kymo::ErrorStatus setRotation(double angle);
  const KyGeScale3d& scaleFactors() const { return mScale; }
  /// Zero or non-finite factors are refused (eInvalidInput); negative ones mirror.
  virtual Kymo::ErrorStatus setScaleFactors(const KyGeScale3d& scale);
  const KyGeVector3d& normal() const { return mNormal; }
  virtual Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  /// Block coordinates to world: the block's base point goes to the position.
  KyGeMatrix3d blockTransform() const;
  /// Takes position, normal, rotation and scales from a transform; eInvalidInput for
  /// one that no reference can show (singular, or skewing the block's axes).
  virtual Kymo::ErrorStatus setBlockTransform(const KyGeMatrix3d& xform);

  /// Adds the attribute to the drawing, owned by this reference (which must be
  /// write-open and in a database).
  Kymo::ErrorStatus appendAttribute(KyDbObjectId& id, std::unique_ptr<KyDbAttribute> attribute);
  /// The attributes in the order they were appended.
  KyDbIdIterator attributeIterator(bool skipErased = true) const;
  /// Copies the block's entities where the reference shows them into the
  /// space that holds the reference, in one deep clone of the explode kind:
  /// what a copy refers to among the block's entities becomes that entity's
  /// copy. Appends the copies' ids; the reference stays. eNotInBlock outside
  /// a space or without its block, eNotApplicable for an array of more than
  /// one placement; a copy that fails undoes them all.
  Kymo::ErrorStatus explodeToOwnerSpace(KyDbObjectIdArray& made) const;

  Kymo::ErrorStatus subErase(bool erasing) override;
  bool isPlanar() const override { return true; }
  void getEcs(KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Moves the reference and its attributes (eInvalidInput as for setBlockTransform).
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The block's entities where the reference shows them, and the attributes;
  /// a block met again inside itself adds nothing there.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  /// The insertion point: the position; every other mode the block's entities
  /// answer, placed where the reference shows them.
  Kymo::ErrorStatus getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const override;
  /// Where the block's entities, placed as the reference shows them, meet the other.
  Kymo::ErrorStatus intersectWith(const KyDbEntity* other, int type,
                                  std::vector<KyGePoint3d>& points, std::intptr_t thisMarker = 0,
                                  std::intptr_t otherMarker = 0) const override;
  /// Reports a reference through which the block that holds it contains itself.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;
  /// The groups of a multiple insert's array, which stand before the normal.
  virtual void dxfOutArray(KyDbDxfFiler*) const {}

private:
  friend struct KyDbAccess;
  /// The placement a transform gives (without changing anything).
  struct Placement;
  Kymo::ErrorStatus decompose(const KyGeMatrix3d& xform, Placement& placement) const;
  KyGePoint3d blockOrigin() const;
  std::uint64_t mBlock = 0;
  KyGePoint3d mPosition;
  KyGeVector3d mNormal{0, 0, 1};
  KyGeScale3d mScale;
  double mRotation = 0.0;
  std::vector<std::uint64_t> mAttributes;
};

/// A reference repeated in rows and columns.
class KyDbMInsertBlock : public KyDbBlockReference {
public:
  KYRX_DECLARE_MEMBERS(KyDbMInsertBlock)
  int columns() const { return mColumns; }
  int rows() const { return mRows; }
  double columnSpacing() const { return mColumnSpacing; }
  double rowSpacing() const { return mRowSpacing; }
  /// At least one row and column, up to 32767 (eInvalidInput).
  Kymo::ErrorStatus setColumns(int columns);
  Kymo::ErrorStatus setRows(int rows);
  Kymo::ErrorStatus setColumnSpacing(double spacing);
  Kymo::ErrorStatus setRowSpacing(double spacing);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;

protected:
  void dxfOutArray(KyDbDxfFiler* filer) const override;

private:
  std::int16_t mColumns = 1, mRows = 1;
  double mColumnSpacing = 0.0, mRowSpacing = 0.0;
};
