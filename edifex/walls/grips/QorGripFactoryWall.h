// QorGripFactoryWall.h - the grip factories of walls, one for each grip edit
// mode a wall can be in: plain picking, choosing its justification and
// choosing its graph-line position.
#pragma once
#include "QorGripFactory.h"

struct QorWallGripGeometry;

/// What the three wall factories share: the two end grips that every mode
/// shows, and the whole wall moving when both are dragged together.
class QorGripFactoryWall : public QorGripFactory {
public:
  QorGripFactoryWall();

  /// The two end grips: 34 for an entity that is no wall.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripExtent,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  /// The two end grips, whatever the mode.
  Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, double gripExtent,
                                  const KyGeVector3d& viewDirection,
                                  QorGripPointArray2& grips) override;
  /// Both end grips of a wall moved together move the wall (3 for an
  /// entity that is no wall); any other choice moves each grip.
  Kymo::ErrorStatus moveGripPointsAtIndices(KyDbEntity* entity,
                                            const QorGripPointArray2& storedGrips,
                                            const std::vector<int>& indices,
                                            const KyGeVector3d& offset) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

protected:
  /// The start grip, then the end grip, unless the grip settings switch them off.
  void createEndGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                      QorGripPointArray2& grips, const QorWallGripGeometry& geometry);
};

/// A wall simply selected: its end and location grips, the lengthen grips
/// of a straight wall, the middle-point, radius and angle grips of an arc.
class QorGripFactoryWallPick : public QorGripFactoryWall {
public:
  QorGripFactoryWallPick();
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripExtent,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
};

/// A wall whose justification is being chosen: its end grips, the current
/// justification's grip and one for each other justification.
class QorGripFactoryWallJustification : public QorGripFactoryWall {
public:
  QorGripFactoryWallJustification();
  /// 34 for no wall, 3 for a justification outside 0 to 3 (nothing built).
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripExtent,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
};

/// A wall whose graph-line position is being chosen: its end grips and a
/// grip on each position, the current one and the other.
class QorGripFactoryWallGraphlinePosition : public QorGripFactoryWall {
public:
  QorGripFactoryWallGraphlinePosition();
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripExtent,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
};
