// QorGripFactoryStair.h - the grip factories of stairs: the plain set of a
// picked stair and the set of its turn-editing mode, which one answers
// decided by the edit state attached to the stair.
#pragma once
#include <vector>

#include "QorGripFactory.h"

struct QorStairGripPlaces;

/// Registered for stairs alone, not for classes derived from them.
class QorGripFactoryStair : public QorGripFactory {
public:
  QorGripFactoryStair();
};

/// Location, orientation and flip, landing widths, walk paths and the moves
/// of legs and landings.
class QorGripFactoryStairPick : public QorGripFactoryStair {
public:
  QorGripFactoryStairPick();
  /// 34 for an entity that is no stair; no grips while the drawing's stair
  /// grip mode is not 0.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

private:
  void addLocationGrip(KyDbEntity* entity, const QorStairGripPlaces& at, QorGripPointArray2& grips);
  void addOrientationGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                          QorGripPointArray2& grips);
  void addUShapeFlipGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                         QorGripPointArray2& grips);
  void addLandingWidthGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                            QorGripPointArray2& grips);
  void addLegGrips(KyDbEntity* entity, const QorStairGripPlaces& at, QorGripPointArray2& grips);
  void addAutoLandingGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                           QorGripPointArray2& grips);
  void addWalkPathGrip(KyDbEntity* entity, const QorStairGripPlaces& at, QorGripPointArray2& grips);
};

/// The set of turn-editing mode; none of its grips exists yet, so it makes none.
class QorGripFactoryStairTurn : public QorGripFactoryStair {
public:
  QorGripFactoryStairTurn();
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};
