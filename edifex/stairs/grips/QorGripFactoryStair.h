// QorGripFactoryStair.h - the grip factories of stairs: the plain set of a
// picked stair and the set of its turn-editing mode, which one answers
// decided by the edit state attached to the stair.
#pragma once
#include <vector>

#include "QorGripFactory.h"

struct QorStairGripPlaces;
class QorGePolyline2d;
class KyGePoint2d;

/// Registered for stairs alone, not for classes derived from them.
class QorGripFactoryStair : public QorGripFactory {
public:
  QorGripFactoryStair();

protected:
  /// The places of the stair's grips; 34 for an entity that is no stair;
  /// `wanted` false (and 0) while the drawing's stair grip mode is not 0.
  static Kymo::ErrorStatus readPlaces(KyDbEntity* entity, double gripSize, QorStairGripPlaces& at,
                                      bool& wanted);
};

/// Location, orientation and flip, landing widths, walk and user paths and
/// the moves of legs and landings.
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
  void addLandingWidthGripsU(KyDbEntity* entity, const QorStairGripPlaces& at,
                             QorGripPointArray2& grips);
  /// Of each landing with a fixed turn that runs straight between two turns.
  void addLandingWidthGripsMultiLanding(KyDbEntity* entity, const QorStairGripPlaces& at,
                                        QorGripPointArray2& grips);
  /// One side of the landing at `index`, up to the nearer of its flights.
  void addLandingWidthGrip(KyDbEntity* entity, const QorStairGripPlaces& at, int index, bool left,
                           QorGripPointArray2& grips);
  /// The legs of the flights, then those of the landings between two turns:
  /// each grip numbers the path vertex its leg starts at.
  void addMoveFlightGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                          QorGripPointArray2& grips);
  void addMoveMultiLandingGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                                QorGripPointArray2& grips);
  void addAutoLandingGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                           QorGripPointArray2& grips);
  void addWalkPathGripU(KyDbEntity* entity, const QorStairGripPlaces& at,
                        QorGripPointArray2& grips);
  /// Moves the walk of the whole stair, three quarters along its first flight.
  void addWalkPathGripMultiLanding(KyDbEntity* entity, const QorStairGripPlaces& at,
                                   QorGripPointArray2& grips);
  /// A quarter along the first flight's walk, across it.
  void addUserPathLocationGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                               QorGripPointArray2& grips);
  /// At the top of the walk, dragged along the stair's normal.
  void addHeightGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                     const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addEditTurnsGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                         QorGripPointArray2& grips);
  void addRadiusGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                     const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addRotateFlightGrip(KyDbEntity* entity, const QorStairGripPlaces& at,
                           const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addFlightStartEndGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                              const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addLengthenGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                        const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  /// The middle and both corners of each side of each flight.
  void addFlightWidthGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                           const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addFlightWidthGrip(KyDbEntity* entity, const QorStairGripPlaces& at, int index,
                          const KyGePoint3d& point, const KyGeVector3d& direction, int kind,
                          double width, const KyGeVector3d& viewDirection,
                          QorGripPointArray2& grips);
  /// The inner vertices of every side edge, and the segments of flights'
  /// custom edges.
  void addEdgeGrips(KyDbEntity* entity, const QorStairGripPlaces& at, QorGripPointArray2& grips);
};

/// The set of turn-editing mode: a grip on each turn that gives the plain
/// grips back, the ends of manual winders' treads and the centres that
/// winders fanning out from one point turn about.
class QorGripFactoryStairTurn : public QorGripFactoryStair {
public:
  QorGripFactoryStairTurn();
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

private:
  void addExitEditTurnsGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                             QorGripPointArray2& grips);
  void addTreadEndGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                        QorGripPointArray2& grips);
  void addTreadEndGrip(KyDbEntity* entity, const QorStairGripPlaces& at, int tread, bool side,
                       const KyGePoint2d& end, const QorGePolyline2d& edge,
                       QorGripPointArray2& grips);
  void addTurnCenterGrips(KyDbEntity* entity, const QorStairGripPlaces& at,
                          QorGripPointArray2& grips);
};
