// QorImpEnt.h - the implementation half of every family entity: the entity
// mode, cached extents with their stale flag, and the hooks through which
// subclasses answer extents, temporary curves and subentities.
#pragma once
#include <cstdint>
#include <memory>

#include "KyGeBoundBlock3d.h"
#include "QorBitFlag.h"
#include "QorImpObj.h"

class KyDbCurve;
class KyGeMatrix3d;
class KyGePlane;
class QorGeProfile;
namespace Formix {
class Body;
}
class KyDbEntity;

/// Owned by a QorDbEntity (or an enclosing implementation object).
class QorImpEnt : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorImpEnt)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// The native version from which the object, entity and geo levels file one
  /// version for the three and one head of their switches in place of the
  /// object level's version; before it each level filed its own (DXF still does).
  static constexpr std::int16_t kLevelsVersion = 41;
  /// Bit of `flags`: the cached extents must be computed anew.
  static constexpr std::uint8_t kExtentsStale = 1;

  QorImpEnt() = default;
  ~QorImpEnt() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The QorImpObj part, then the entity mode; eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Extents in the entity's own coordinates: eNotImplemented (1) in the base.
  virtual Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const;
  /// Flags: 1 width, 2 depth, 4 height. eNotApplicable (2) in the base.
  virtual Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags);
  /// What the cache holds; eNotImplemented (1) in the base.
  virtual Kymo::ErrorStatus getExtents(KyGeBoundBlock3d& extents) const;
  virtual Kymo::ErrorStatus getWorldExtents(KyGeBoundBlock3d& extents) const;
  /// The host curve that stands for the entity's axis, owned by the caller:
  /// a line from the origin to (1, 0, 0) in the base.
  virtual std::unique_ptr<KyDbCurve> createCurve() const;
  /// The same unit line in the base.
  virtual std::unique_ptr<KyDbEntity> createSubentity(int index, int type) const;
  /// Appends a flag and the id of each style the entity takes its data from;
  /// none in the base.
  virtual Kymo::ErrorStatus getStyleReferences(std::vector<int>& flags,
                                               KyDbObjectIdArray& ids) const;
  /// The null id in the base.
  virtual Kymo::ErrorStatus styleId(KyDbObjectId& id) const;
  /// Called before the entity is queued for regeneration; nothing in the base.
  virtual void regenHook();

  int entityMode() const { return mEntityMode; }
  /// 0, 1 or 2 only (else eInvalidInput, unchanged).
  Kymo::ErrorStatus setEntityMode(int mode);
  /// Measures the owner drawn by the drawing's model set in the coordinates
  /// of the matrix: 0 and a box; eNoDatabase; 3 without a model set or
  /// owner entity; 30 when nothing was drawn. Asked again while measuring
  /// (a representation measuring another entity), the owner's coordinate
  /// axes give a unit box centred in x and y, with 3.
  Kymo::ErrorStatus computeExtents(KyGeBoundBlock3d& block, const KyGeMatrix3d& ecs) const;
  /// The section of what the owner draws by the drawing's model set, in the
  /// plane's own coordinates; null without owner entity or display manager,
  /// or when the plane meets nothing.
  virtual std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const;
  /// The solid of what the owner draws by the drawing's model set, into the
  /// emptied body: 0; eNotApplicable (2) without owner entity.
  virtual Kymo::ErrorStatus getBody(Formix::Body& body) const;
  /// The section of `getBody`'s solid by the plane, in the plane's own
  /// coordinates; null when there is no body or the plane misses it.
  virtual std::unique_ptr<QorGeProfile> createProfileFromBody(const KyGePlane& plane) const;
  /// The cache when valid, else computed through `getExtents` and kept.
  Kymo::ErrorStatus getCachedExtents(KyGeBoundBlock3d& extents) const;
  void setExtentsStale() const { mFlags.value |= kExtentsStale; }
  bool extentsValid() const { return (mFlags.value & kExtentsStale) == 0; }

protected:
  /// The levels' head leaves the bits from here up to the levels derived from this one.
  static constexpr unsigned kDerivedHeadShift = 11;
  /// The object and entity levels as one version (`version`, from
  /// `kLevelsVersion` on) and one head, which carries `derivedBits`.
  Kymo::ErrorStatus qdfOutLevels(KyDbQdfFiler* filer, std::uint16_t derivedBits,
                                 std::int16_t version = kLevelsVersion) const;
  /// The levels' head, carrying `derivedBits`.
  std::uint16_t levelsHead(std::uint16_t derivedBits) const;
  /// What follows the levels' version and head: the description and extents.
  Kymo::ErrorStatus qdfOutAfterHead(KyDbQdfFiler* filer) const;
  /// The object and entity levels each with its own version, as before `kLevelsVersion`.
  Kymo::ErrorStatus qdfOutLevelsApart(KyDbQdfFiler* filer) const;
  /// Reads the object and entity levels after the record's first value,
  /// `version`, in the form it names; `derivedBits` takes the head's bits
  /// for the derived levels (none before `kLevelsVersion`).
  Kymo::ErrorStatus qdfInLevels(KyDbQdfFiler* filer, std::int16_t version,
                                std::uint16_t& derivedBits);
  /// The same after the head, read already, of a version from `kLevelsVersion` on.
  Kymo::ErrorStatus qdfInHeadedLevels(KyDbQdfFiler* filer, std::int16_t version, std::uint16_t head,
                                      std::uint16_t& derivedBits);

private:
  Kymo::ErrorStatus qdfInLevelsApart(KyDbQdfFiler* filer, std::int16_t version);
  /// The extents `flags` call valid, then the flags themselves.
  Kymo::ErrorStatus qdfInExtents(KyDbQdfFiler* filer, QorBitFlag flags);
  Kymo::ErrorStatus qdfOutExtents(KyDbQdfFiler* filer) const;

  // The small members first: they fill the tail of the base.
  mutable QorBitFlag mFlags{kExtentsStale};
  int mEntityMode = 0;
  // A cache: filled by the const query.
  mutable std::unique_ptr<KyGeBoundBlock3d> mCachedExtents;
};
