// KyDb3dSolid.h - entities that hold a modeller body: 3d solids, regions and
// bodies. The host keeps the body as the modeller's bytes (its stored image)
// and never reads them: a transform is kept beside the bytes, and the extents
// are the box the modeller gave with the body.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbEntity.h"

/// What the three share (not a run-time class of its own).
class KyDbModelerGeometry : public KyDbEntity {
public:
  /// The modeller's image of the body, in body coordinates.
  const std::vector<std::uint8_t>& bodyBytes() const { return mBytes; }
  /// Body coordinates to world.
  const KyGeMatrix3d& bodyTransform() const { return mTransform; }
  /// The box of the body in body coordinates, as the modeller gave it (may be empty).
  const KyDbExtents& bodyBox() const { return mBox; }
  bool isNull() const { return mBytes.empty(); }
  /// Replaces the body; the transform becomes the identity.
  Kymo::ErrorStatus setBody(std::vector<std::uint8_t> bytes, const KyDbExtents& bodyBox = {});
  /// Any non-degenerate transform: it is applied on top of the body's transform.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The body's box where the transform puts it (eNotApplicable without one).
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  std::vector<std::uint8_t> mBytes;
  KyGeMatrix3d mTransform;
  KyDbExtents mBox;
};

class KyDb3dSolid : public KyDbModelerGeometry {
public:
  KYRX_DECLARE_MEMBERS(KyDb3dSolid)
};

class KyDbRegion : public KyDbModelerGeometry {
public:
  KYRX_DECLARE_MEMBERS(KyDbRegion)
};

class KyDbBody : public KyDbModelerGeometry {
public:
  KYRX_DECLARE_MEMBERS(KyDbBody)
};
