// QorOpeningGripFactories.h - the grip factories of doors, windows and
// openings: which grips a picked one gets, where they stand, what holds
// their drags, their live dimensions and edit modes; and the one grip the
// host's stretch may move, the location.
#pragma once
#include <vector>

#include "QorGripFactory.h"

struct QorOpeningGripGeometry;

/// What the factories of openings share; the opening factory's own requests.
class QorGripFactoryOpeningBasePick : public QorGripFactory {
public:
  explicit QorGripFactoryOpeningBasePick(const KyRxClass* entityClass);
  /// 34 for an entity that is no opening, or the status of the geometry.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  /// The location grip alone, without edit modes, unless in a grid cell.
  Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, double gripSize,
                                  const KyGeVector3d& viewDirection,
                                  QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

  // The builders, each appending its grips when their class is enabled.
  void addLocationGrip(KyDbEntity* entity, const QorOpeningGripGeometry& geometry,
                       const KyGeVector3d& viewDirection, bool withModes,
                       QorGripPointArray2& grips);
  void addHeightGrips(KyDbEntity* entity, const QorOpeningGripGeometry& geometry, double gripSize,
                      const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addWidthGrips(KyDbEntity* entity, const QorOpeningGripGeometry& geometry, double gripSize,
                     const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  /// The rise grip made (null when its class is off), whether the view shows it or not.
  QorRefPtr<QorGrip> addRiseGrip(KyDbEntity* entity, const QorOpeningGripGeometry& geometry,
                                 double gripSize, const KyGeVector3d& viewDirection,
                                 QorGripPointArray2& grips);
  void addFlipGrips(KyDbEntity* entity, const QorOpeningGripGeometry& geometry,
                    QorGripPointArray2& grips);

protected:
  /// Size, location and flip grips: 34 for an entity that is no opening.
  Kymo::ErrorStatus addCommonGrips(KyDbEntity* entity, double gripSize,
                                   const KyGeVector3d& viewDirection, QorGripPointArray2& grips,
                                   QorOpeningGripGeometry& geometry);
};

/// Doors and windows add the standard sizes of their style and the
/// measurement-side grip.
class QorGripFactoryOpenFillerPick : public QorGripFactoryOpeningBasePick {
public:
  using QorGripFactoryOpeningBasePick::QorGripFactoryOpeningBasePick;
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
};

class QorGripFactoryOpenFillerPickDoor : public QorGripFactoryOpenFillerPick {
public:
  QorGripFactoryOpenFillerPickDoor();
};

class QorGripFactoryOpenFillerPickWindow : public QorGripFactoryOpenFillerPick {
public:
  QorGripFactoryOpenFillerPickWindow();
};

class QorGripFactoryOpeningBasePickOpening : public QorGripFactoryOpeningBasePick {
public:
  QorGripFactoryOpeningBasePickOpening();
};
