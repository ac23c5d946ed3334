// QorGripFactoryDimension.h - the grip factories of dimension groups: what
// both modes share (the frame, the chains as they measure, the admission of
// each grip, the edit-in-place grip and the plain grip point), the pick mode
// with its location grip and the edit-override mode with its chain, text and
// extension-line grips.
#pragma once
#include <memory>
#include <vector>

#include "QorDimChains.h"
#include "QorGripDimension.h"
#include "QorGripFactory.h"

struct QorDimGroupDispData;

/// The chains of one group as they measure for one grip request, with the
/// display properties they were measured with.
struct QorDimGripChains {
  QorDimGripChains(const QorDbDimensionGroup& group, const QorDimGroupDispData& props)
      : props(props), updater(group, props)
  {
  }
  const QorDimChainInfo& info() const { return updater.info(); }
  const QorDimGroupDispData& props;
  QorDimGroupUpdater updater;
};

class QorGripFactoryDimension : public QorGripFactory {
public:
  /// Filed under the module's name for exactly the dimension-group class.
  QorGripFactoryDimension();
  /// Always eOk: whatever fails only makes fewer grips.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  /// One location grip at the group's location, in either mode.
  Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, double gripSize,
                                  const KyGeVector3d& viewDirection,
                                  QorGripPointArray2& grips) override;
  /// Moves the group by the offset when the one index is its location grip;
  /// eInvalidInput for any other index or several.
  Kymo::ErrorStatus moveGripPointsAtIndices(KyDbEntity* entity,
                                            const QorGripPointArray2& storedGrips,
                                            const std::vector<int>& indices,
                                            const KyGeVector3d& offset) override;
  /// The grips of the mode after the edit-in-place grip.
  virtual Kymo::ErrorStatus createModeGrips(const QorDimGripChains& chains, QorDimGripFrame& frame,
                                            QorGripPointArray2& grips);

  bool hasEnabledGripClass() const;
  /// The group's axes, the grip offset for the grip size and the display
  /// properties; eHostCallFailed when the style does not open, eNotAvailable
  /// when its display properties do not.
  Kymo::ErrorStatus fillFrame(double gripSize, const KyGeVector3d& viewDirection,
                              QorDimGripFrame& frame) const;
  /// The chain offsets into the frame, then the anchors of the measured chains.
  static Kymo::ErrorStatus computeChainGeometry(QorDimGripFrame& frame,
                                                const QorDimGripChains& chains);
  /// Origin a grip offset before the first chain point, edit-in-place point a
  /// grip offset above it; eNotAvailable, frame untouched, without point or offset.
  static Kymo::ErrorStatus computeGripAnchors(const QorDimChainInfo& info, QorDimGripFrame& frame);
  /// Appends the grip set up at `point` when shown in the current viewport:
  /// eNotAvailable without editor services, eNotApplicable when not shown,
  /// else the set-up's status. A grip not appended goes with its last holder.
  Kymo::ErrorStatus addGrip(const QorDimGripFrame& frame, const KyGePoint3d& point,
                            QorRefPtr<QorGripDimension> grip, QorGripPointArray2& grips) const;
  Kymo::ErrorStatus addEditInPlaceGrip(const QorDimGripFrame& frame, QorGripPointArray2& grips);
};

/// The default mode: the edit-in-place and location grips.
class QorGripFactoryDimensionPick : public QorGripFactoryDimension {
public:
  QorGripFactoryDimensionPick();
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
  Kymo::ErrorStatus createModeGrips(const QorDimGripChains& chains, QorDimGripFrame& frame,
                                    QorGripPointArray2& grips) override;
  Kymo::ErrorStatus createLocationGrip(const QorDimGripFrame& frame, QorGripPointArray2& grips);
};

/// Serves groups in the edit-override state: two grips per chain, one per
/// text when the host dimension style lets texts move, one per extension line.
class QorGripFactoryDimensionEditOverride : public QorGripFactoryDimension {
public:
  QorGripFactoryDimensionEditOverride();
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
  /// eHostCallFailed when any kind of grip was refused.
  Kymo::ErrorStatus createModeGrips(const QorDimGripChains& chains, QorDimGripFrame& frame,
                                    QorGripPointArray2& grips) override;
  Kymo::ErrorStatus createChainGrips(const QorDimGripChains& chains, const QorDimGripFrame& frame,
                                     QorGripPointArray2& grips);
  Kymo::ErrorStatus createTextGrips(const QorDimGripFrame& frame, const QorDimGripChains& chains,
                                    QorGripPointArray2& grips);
  Kymo::ErrorStatus createExtensionLineGrips(const QorDimGripFrame& frame,
                                             const QorDimGripChains& chains,
                                             QorGripPointArray2& grips);
};

/// Whether the host dimension style lets texts move freely: eNullObjectId
/// for a null id, the open status (flag untouched) when it does not open.
Kymo::ErrorStatus qorStyleAllowsTextGrips(KyDbObjectId hostStyle, bool& allows);
