// QorDbDispRepConfig.h - a display configuration: which display set a
// viewport shows for its view direction, and the heights of the plan cut.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeVector3d.h"
#include "QorBitFlag.h"
#include "QorDbDictRecord.h"
#include "QorImpDictRecord.h"

struct QorIcon;

/// What a configuration holds; `setIds` and `directions` stay parallel.
struct QorDispRepConfigFields {
  bool viewDependent = true;
  KyDbObjectId defaultSetId;
  KyDbObjectIdArray setIds;
  /// Unit vectors, no two equal.
  std::vector<KyGeVector3d> directions;
  KyDbObjectId fixedSetId;
  bool usesViewDirection = true;
  KyGeVector3d fixedViewDirection{0, 0, 1};
  double cutElevation = 0;
  double aboveRange = 0;
  double belowRange = 0;
  QorBitFlag flags;
};

class QorImpDispRepConfig : public QorImpDictRecord, public QorDispRepConfigFields {
public:
  KYRX_DECLARE_MEMBERS(QorImpDispRepConfig)

  static constexpr std::int16_t kCurrentVersion = 40;
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// Entries whose set id is null are dropped on reading.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// DXF carries no cut heights.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A new configuration: the model set by default, the plan set from
  /// above and when fixed; the cut heights from the user's defaults.
  void applyObjectDefaults(KyDbDatabase* database) override;
  /// A change of drawing units scales the cut heights by the x factor's size.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// A missing default or fixed set becomes the plan set.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// A default set that is gone is reported and, when fixing, becomes the
  /// model set, a fixed one the plan set; a listed direction whose set is
  /// gone goes, and directions beyond the sets are cut off.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
};

/// A record of the drawing's "QOR_DISP_REP_CONFIGURATIONS" dictionary.
class QorDbDispRepConfig : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepConfig)

  QorDbDispRepConfig();
  const KyRxClass* impBaseClass() const override { return QorImpDispRepConfig::desc(); }
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return 40; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  bool isViewDependent() const;
  Kymo::ErrorStatus setViewDependent(bool on);
  KyDbObjectId defaultSetId() const;
  /// eNullObjectId for a null id.
  Kymo::ErrorStatus setDefaultSetId(KyDbObjectId id);
  KyDbObjectId fixedSetId() const;
  /// eNullObjectId for a null id.
  Kymo::ErrorStatus setFixedSetId(KyDbObjectId id);
  bool usesViewDirection() const;
  Kymo::ErrorStatus setUsesViewDirection(bool on);
  KyGeVector3d fixedViewDirection() const;
  /// eInvalidInput for a zero vector; kept normalised.
  Kymo::ErrorStatus setFixedViewDirection(const KyGeVector3d& direction);

  int directionCount() const;
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus getDirection(int index, KyGeVector3d& direction, KyDbObjectId& setId) const;
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus removeDirection(int index);
  /// As `appendDirection`, before the entry at the index (the count appends);
  /// eInvalidIndex beyond it.
  Kymo::ErrorStatus insertDirection(int index, const KyGeVector3d& direction, KyDbObjectId setId);
  /// 0 +Z, 1 -Z, 2 -Y, 3 +Y, 4 -X, 5 +X, 6 any other.
  int fixedViewDirectionIndex() const;
  Kymo::ErrorStatus setFixedViewDirectionIndex(int index);
  /// (1,1,1) normalised for an index outside 0 to 5.
  static KyGeVector3d viewDirectionForIndex(int index);
  static int indexForViewDirection(const KyGeVector3d& direction);
  /// Bit 0 the drawing's current configuration, bit 1 not view dependent.
  int iconState() const;
  /// The icon of a state; null when the resources have none.
  static std::unique_ptr<QorIcon> getIcon(int state);
  std::unique_ptr<QorIcon> getClassIcon() const;
  /// The drawing's display manager then chooses anew.
  Kymo::ErrorStatus subErase(bool erasing) override;
  /// The first listed direction equal to the normalised vector within tolerance.
  bool findDirection(const KyGeVector3d& direction, int& index) const;
  /// eInvalidInput zero vector, eNullObjectId null set, eDuplicateKey listed already.
  Kymo::ErrorStatus appendDirection(const KyGeVector3d& direction, KyDbObjectId setId);
  /// The set for a view direction and the direction to draw with: by the
  /// listed directions (else the default set) when view dependent, else the
  /// fixed set, with the fixed direction unless the view's is used.
  Kymo::ErrorStatus getDispRepSetFor(const KyGeVector3d& viewDirection, KyDbObjectId& setId,
                                     KyGeVector3d& effectiveDirection) const;

  double cutElevation() const;
  double aboveRange() const;
  double belowRange() const;
  /// Each changes the value only when it moves by more than the equal-point tolerance.
  Kymo::ErrorStatus setCutElevation(double height);
  Kymo::ErrorStatus setAboveRange(double height);
  Kymo::ErrorStatus setBelowRange(double height);

  static Kymo::ErrorStatus open(QorDbDispRepConfig*& config, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  QorImpDispRepConfig* data() { return static_cast<QorImpDispRepConfig*>(imp()); }
  const QorImpDispRepConfig* data() const { return static_cast<const QorImpDispRepConfig*>(imp()); }
  Kymo::ErrorStatus setHeight(double& field, double height);
};
