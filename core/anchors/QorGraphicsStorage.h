// QorGraphicsStorage.h - one piece of captured graphics: the drawing
// properties it was drawn under, with one kind of geometry added by each
// kind (QorStorageCurves.h, QorStorageShell.h, QorStorageBody.h).
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorImpObj.h"

class KyDbExtents;
class KyGeScale3d;
class QorStreamKymo;
struct KyDbDxfItem;

/// Properties shared by every stored piece; records belong to the array
/// that holds them. Every setter asserts write access through the owner.
class QorGraphicsStorage : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGraphicsStorage)

  static constexpr std::int16_t kStorageVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kStorageVersion; }

  std::int32_t selectionMarker() const { return mMarker; }
  Kymo::ErrorStatus setSelectionMarker(std::int32_t marker);
  const KyCmColor& color() const { return mColor; }
  Kymo::ErrorStatus setColor(const KyCmColor& color);
  std::uint16_t colorIndex() const { return mColor.colorIndex(); }
  /// An index beyond 256 is refused (eOutOfRange) and changes nothing.
  Kymo::ErrorStatus setColorIndex(std::uint16_t index);
  KyDbObjectId layerId() const { return mLayer; }
  Kymo::ErrorStatus setLayerId(KyDbObjectId id);
  KyDbObjectId linetypeId() const { return mLinetype; }
  Kymo::ErrorStatus setLinetypeId(KyDbObjectId id);
  std::int16_t lineWeight() const { return mLineWeight; }
  Kymo::ErrorStatus setLineWeight(std::int16_t weight);
  double linetypeScale() const { return mLinetypeScale; }
  Kymo::ErrorStatus setLinetypeScale(double scale);
  KyDbObjectId materialId() const { return mMaterial; }
  Kymo::ErrorStatus setMaterialId(KyDbObjectId id);

  /// The stream's current layer, linetype, colour, material, selection
  /// marker, lineweight and linetype scale. Graphics of another drawing take
  /// layer 0 and the same-named linetype of the stream's drawing (else
  /// continuous) and no material.
  Kymo::ErrorStatus setPropertiesFromStream(const QorStreamKymo& stream);

  /// Adds the geometry to `extents`; the base has none (eInvalidExtents).
  virtual Kymo::ErrorStatus addToExtents(KyDbExtents& extents) const;

  /// eInvalidInput unless `other` is of this very class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A layer or linetype that is gone, a colour index beyond 256 or a
  /// lineweight the host refuses is reported and, when fixing, replaced by
  /// layer 0, the by-block linetype, index 0 or by block. The record stays.
  /// The status of the linetype check.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;

protected:
  // A kind's own level: its parents' part, then its version.
  Kymo::ErrorStatus qdfOutKind(KyDbQdfFiler* filer) const;
  Kymo::ErrorStatus qdfInKind(KyDbQdfFiler* filer);
  Kymo::ErrorStatus dxfOutKind(KyDbDxfFiler* filer, const char* className) const;
  Kymo::ErrorStatus dxfInKind(KyDbDxfFiler* filer, const char* className);
  /// The common head of a kind's scaling: the base level, then write access.
  Kymo::ErrorStatus beginScale(const QorScaleInfo& scale);
  static void scalePoints(std::span<KyGePoint3d> points, const KyGeScale3d& scale);

  /// Reads groups while `take` knows them; the first other one is pushed
  /// back. A record cut short (no group after this level) is damage: eInvalidDxfCode.
  static Kymo::ErrorStatus dxfInGroupsToNext(KyDbDxfFiler* filer,
                                             const std::function<bool(const KyDbDxfItem&)>& take);
  /// Native point arrays: UInt32 count, then one Point3d each. A count the
  /// data left can't hold is refused (eOutOfRange) and `points` kept.
  static void qdfOutPoints(KyDbQdfFiler* filer, std::span<const KyGePoint3d> points);
  static Kymo::ErrorStatus qdfInPoints(KyDbQdfFiler* filer, std::vector<KyGePoint3d>& points);

private:
  Kymo::ErrorStatus qdfInOldFields(KyDbQdfFiler* filer, std::int16_t version);

  std::int32_t mMarker = 0;
  KyCmColor mColor = byBlockColor();
  KyDbObjectId mLayer;
  KyDbObjectId mLinetype;
  std::int16_t mLineWeight = -2;
  double mLinetypeScale = 0.0;
  KyDbObjectId mMaterial;

  static KyCmColor byBlockColor()
  {
    KyCmColor color;
    color.setColorIndex(0);
    return color;
  }
};
